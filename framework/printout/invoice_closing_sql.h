#pragma once
// Statement pieces shared by the sales and correction invoices and the farmer and intra-EU
// invoices: the article columns of the position statements, and the lists an invoice prints
// after its positions (the orders the document settles and its quantities by unit). Ids enter
// as whole numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::framework::printout {

// The article's name and catalogue index as the contractor knows them: from the contractor's own
// price list (ck) first, then his group's (ci), then the article's (a).
inline constexpr std::string_view kContractorArticleName =
    "case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when "
    "isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end";
inline constexpr std::string_view kContractorArticleIndex =
    "case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' "
    "then a.INDEKS_KATALOGOWY else ci.indeks end end";

// The article's classification column, with its leading blank: 0 PKWiU, 1 SWW/KU, else CN code.
std::string_view articleSymbolColumn(std::uint8_t drukujPKW_SWW);

// Order numbers settled by the document's positions, distinct and ordered: 1 the customer's,
// 2 own, 3 both. With pozycjeZaliczki the positions' advance-invoice order links
// (id_poz_zam_zal) instead of their own (id_poz_zam).
std::string orderNumbersSql(double dokument, std::uint8_t drukujSpecZamKli,
                            bool pozycjeZaliczki = false);

// The document's quantities by unit (each position's quantity in its unit, to four places).
std::string quantitiesByUnitSql(double dokument);

}  // namespace qv::framework::printout
