#pragma once
// AnalizaPlynnosci_Rap: a stored delivery liquidity analysis ("Analiza płynności sprzedaży
// towarów", report 50). For every article of the analysis the host's list of its positions
// shows: the quantity received, the days until its first sale and of selling, and what of its
// deliveries is still in stock, as a quantity and as a value; on request each article is
// followed by the same figures per delivery. The report adds the line numbers and the two
// totals only. AnalizaPlynnosci_War edits its one parameter.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::stock {

// 1 prints the delivery rows under each article; any other value, or none, the articles only.
inline constexpr framework::VariantKey KluczPozycjeDostaw{.name = "PozycjeDostaw"};

struct AnalizaPlynnosciVariant {
    std::uint8_t PozycjeDostaw = 0;
};
inline constexpr framework::VariantField<AnalizaPlynnosciVariant> AnalizaPlynnosciKeys[] = {
    {KluczPozycjeDostaw, &AnalizaPlynnosciVariant::PozycjeDostaw},
};
inline constexpr const framework::VariantKey* AnalizaPlynnosciKeyOrder[] = {&KluczPozycjeDostaw};
static_assert(framework::savesEvery(AnalizaPlynnosciKeyOrder, AnalizaPlynnosciKeys));

// The list's sort order with each "-" taken away and " DESC" put after the field it stood
// before ("-A.NAZWA,A.STAN" gives "A.NAZWA DESC,A.STAN").
std::string descendingSort(std::string_view sort);

// The article rows of an analysis: the calling list's condition (FILTR in the names of
// ANALIZA_PLYNNOSCI_POZ, "ANAP:" as "A.", and FILTRSQL after its marker) and its order. The
// condition always holds the analysis asked for; a blank order keeps the view's own.
struct AnalizaPlynnosciRows {
    std::string condition;
    std::string order;
};
AnalizaPlynnosciRows analizaPlynnosciRows(std::string_view filtr, std::string_view filtrSql,
                                          std::string_view order, double analysisId);

// The statements of a run.
std::string analizaPlynnosciWarehouseSql(std::int32_t idMagazynu);
std::string analizaPlynnosciCountSql(const AnalizaPlynnosciRows& rows);
std::string analizaPlynnosciArticlesSql(const AnalizaPlynnosciRows& rows);
std::string analizaPlynnosciDeliveriesSql(double analysisId, std::int64_t idArtykulu);

// The printed layout (A4 portrait).
const report::Layout& analizaPlynnosciLayout();

// Exported entry of QD report 50: preview 1 = the preview was asked for; the analysis id.
// Leaves the response in GLOBALRESPONSE.
void AnalizaPlynnosci_Rap(std::uint8_t preview, double analysisId);

// The option window of report 50: (report id, variant id, the variant's present name) -> the
// name as edited. A saved variant closes it with GLOBALRESPONSE 1 and the saved id in
// variantId; a refused save keeps it open on the name with the id 0.
std::string AnalizaPlynnosci_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::stock
