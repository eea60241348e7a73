/*
 * Turns a launch context into a menu path, an object code or an SQL condition by looking it up in
 * constant tables. The first two answers come straight from a pair table through find(), with a
 * fallback for symbols it does not hold. The third takes the list's key, table and field prefix
 * from kCallingLists and combines them with the filter in the report parameters and the key
 * expression in the RAPORT buffer. Both of these must therefore be filled before FILTRBROWSERA is
 * called. The tables are independent, so a new place has to be entered in each one that should
 * know it.
 */
#include "framework/choice/context_tables.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/db/collation.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/text_functions.h"

namespace qv::framework {

namespace {

// The menu paths of the places, one row per written form.
constexpr std::pair<std::string_view, std::string_view> kMenuPaths[] = {
    {"ANAL_SPRZ", "Raporty/Zestawienia/Analiza sprzedaży i zysku"},
    {"QD_AnalArtykulu", "Raporty/Stany i obroty magazynowe"},
    {"QD_FVk_S", "Operacje handlowe/Dokumenty handlowe/Korekta faktury VAT"},
    {"QD_FVk_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk korekty faktury VAT"},
    {"QD_FV_S", "Operacje handlowe/Dokumenty handlowe/Faktura VAT sprzedaży"},
    {"QD_FV_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury VAT sprzedaży"},
    {"QD_FV_W", "Operacje handlowe/Dokumenty handlowe/Faktura walutowa"},
    {"QD_FV_W_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury walutowej"},
    {"QD_FV_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT zakupu"},
    {"QD_FV_Z_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Faktury VAT zakupu"},
    {"QD_HistMag", "Raporty/Stany i obroty magazynowe/Historia artykułu"},
    {"QD_MP", "Magazyn/Dokumenty magazynowe/Dokument przyjęcia MP"},
    {"QD_MW", "Magazyn/Dokumenty magazynowe/Dokument wydania MW"},
    {"QD_Paragon_S", "Operacje handlowe/Dokumenty handlowe/Paragon"},
    {"QD_Paragon_S_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk Paragonu"},
    {"QD_Produkcja", "Magazyn/Zlecenia produkcyjne"},
    {"QD_PZ", "Magazyn/Dokumenty magazynowe/Dokumenty przyjęcia (PZ, ZU, ...)"},
    {"QD_PZk", "Magazyn/Dokumenty magazynowe/Dokumenty korektprzyjęcia (PZk, ZUk, ...)"},
    {"QD_PZ_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu przyjęcia (PZ, ZU, ...)"},
    {"QD_Rachunek_S", "Operacje handlowe/Dokumenty handlowe/Rachunek"},
    {"QD_REM", "Magazyn/Dokumenty magazynowe/Dokumenty remanentu"},
    {"QD_WZ", "Magazyn/Dokumenty magazynowe/Dokumenty wydania (WZ, SU, ...)"},
    {"QD_WZk", "Magazyn/Dokumenty magazynowe/Dokumenty korekt wydania(WZk, SUk, ...)"},
    {"QD_WZ_Dom", "Magazyn/Dokumenty magazynowe/Domyślny wydruk dokumentu wydania (WZ, SU, ...)"},
    {"QD_ZEST_DH", "Operacje handlowe/Dokumenty handlowe"},
    {"QD_ZEST_DM", "Magazyn/Dokumenty magazynowe"},
    {"QF_Aktywnosc", "Administrator/Aktywność użytkowników"},
    {"QF_Crm", "CrM/Lista zadań"},
    {"QF_IntrastatP", "Magazyn/Dokumenty magazynowe/Dokumenty Intrastat/Przywóz"},
    {"QF_IntrastatW", "Magazyn/Dokumenty magazynowe/Dokumenty Intrastat/Wywóz"},
    {"QF_Kontrahent", "Kartoteki/Kontrahenci"},
    {"QF_Mob_Trasa", "Kartoteki/Kontrahenci/Trasy"},
    {"QF_PrgLojal", "Kartoteki/Kontrahenci/Program lojalnościowy"},
    {"QF_RAPBANK", "Operacje handlowe/Dokumenty finansowe/Raporty bankowe"},
    {"QF_RAPKAS", "Operacje handlowe/Dokumenty finansowe/Raporty kasowe"},
    {"QF_Remanent", "Magazyn/Remanent (Bilans otwarcia)"},
    {"QF_ZEST_FIN", "Operacje handlowe/Dokumenty finansowe"},
    {"QF_ZEST_ROZRACH", "Operacje handlowe/Rozrachunki"},
    {"QZ_FVRRKOR_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT RR korekta"},
    {"QZ_FVRRKOR_Z_Dom",
     "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk faktury VAT RR korekty"},
    {"QZ_FVRR_Z", "Operacje handlowe/Dokumenty handlowe/Faktura VAT RR"},
    {"QZ_FVRR_Z_Dom", "Operacje handlowe/Dokumenty handlowe/Domyślny wydruk faktury VAT RR"},
    {"QZ_StanyZamRez", "Raporty/Stany zamówień i rezerwacji"},
    {"QZ_Zamowienia1", "Magazyn/Zamówienia/Zamówienia od odbiorców"},
    {"QZ_Zamowienia1_Dom", "Magazyn/Zamówienia/Domyślny wydruk zamówienia od odbiorców"},
    {"QZ_Zamowienia2", "Magazyn/Zamówienia/Zamówienia do dostawców"},
    {"QZ_Zamowienia2_Dom", "Magazyn/Zamówienia/Domyślny wydruk zamówienia do dostawców"},
    {"QZ_ZEST_ZAM", "Magazyn/Zamówienia"},
    {"REJ_DOK", "Raporty/Zestawienia/Rejestry dokumentów"},
    {"STAN_MAG", "Raporty/Zestawienia/Stany i obroty magazynowe"},
    {"STAN_ZAM", "Raporty/Zestawienia/Stany i obroty magazynowe"},
    {"ZEST_FIN", "Raporty/Zestawienia/Analizy finansowe"},
};

// The object codes of the places, one row per written form.
constexpr std::pair<std::string_view, std::int32_t> kObjectCodes[] = {
    {"ANAL_SPRZ", 0},
    {"ANAL_ZAKUPU", 0},
    {"QD_AnalArtykulu", 10},
    {"QD_FVk_S", 4},
    {"QD_FVk_S_Dom", 4},
    {"QD_FVk_Z_WNT", 4},
    {"QD_FV_S", 4},
    {"QD_FV_S_Dom", 4},
    {"QD_FV_W", 4},
    {"QD_FV_W_Dom", 4},
    {"QD_FV_Z", 4},
    {"QD_FV_Z_Dom", 4},
    {"QD_FV_Z_WNT", 4},
    {"QD_HisMag", 0},
    {"QD_MP", 1},
    {"QD_MW", 1},
    {"QD_Paragon_S", 4},
    {"QD_Paragon_S_Dom", 4},
    {"QD_PRODUKCJA", 49},
    {"QD_PZ", 1},
    {"QD_PZk", 1},
    {"QD_PZ_Dom", 1},
    {"QD_Rachunek_S", 4},
    {"QD_REM", 1},
    {"QD_WZ", 1},
    {"QD_WZk", 1},
    {"QD_WZ_Dom", 1},
    {"QD_ZEST_DH", 4},
    {"QD_ZEST_DM", 1},
    {"QF_Aktywnosc", 0},
    {"QF_AktywnoscRR", 0},
    {"QF_Artykul", 0},
    {"QF_Crm", 500},
    {"QF_DefProduktu", 0},
    {"QF_Dokfin1", 3},
    {"QF_Dokfin2", 3},
    {"QF_Dokfin3", 3},
    {"QF_Dokfin4", 3},
    {"QF_Dokfin5", 3},
    {"QF_IntrastatP", 15},
    {"QF_IntrastatW", 15},
    {"QF_Kontrahent", 120},
    {"QF_Przecena", 0},
    {"QF_RapBank", 3},
    {"QF_RapKas", 3},
    {"QF_Remanent", 101},
    {"QF_Rozrach1", 5},
    {"QF_Rozrach2", 5},
    {"QF_Rozrach3", 5},
    {"QF_Sad", 6},
    {"QZ_FVRR_Z", 4},
    {"QZ_FVRR_Z_Dom", 4},
    {"QZ_HistoriaZam", 206},
    {"QZ_StanyZamRez", 205},
    {"QZ_Zamowienia1", 202},
    {"QZ_Zamowienia1_Dom", 202},
    {"QZ_Zamowienia2", 202},
    {"QZ_Zamowienia2_Dom", 202},
    {"QZ_ZEST_ZAM", 0},
    {"REJ_DOK", 0},
    {"STAN_MAG", 0},
    {"STAN_ZAM", 0},
    {"VR_AnalizaDRS", 0},
    {"ZEST_FIN", 0},
};

// A list a report can be started from, with what its filter is written in.
struct CallingList {
    // The symbol as the list writes it, without trailing blanks, because only the incoming context
    // is clipped before the comparison.
    std::string_view context;
    // Differs between lists over the same table: DOKUMENT_MAGAZYNOWY is filtered with "DOKMAG:"
    // from the document list but with "KORDM:" from the two correction lists.
    std::string_view recordPrefix;  // the prefix of the list's fields in its filter
    // Becomes the single column of the subselect, so its values must be comparable with the
    // report's KLUCZ.
    std::string_view key;           // the list's key column on alias "a."
    // The alias has to be "a", since FILTRBROWSERA rewrites the filter's fields to "a." and the
    // key is written with it too.
    std::string_view table;         // the list's table with its alias
};

// The search takes the first row with a matching symbol, so each symbol should appear once.
// Several symbols may share a table, as QD_AnalArtykulu and QD_HisMag do with ARTYKUL.
constexpr CallingList kCallingLists[] = {
    {"QF_Crm", "CRMZ:", "a.ID_ZADANIA", "CRM_ZADANIE a"},
    {"QF_Kontrahent", "KON:", "a.ID_KONTRAHENTA", "KONTRAHENT a"},
    {"QD_ZEST_DM", "DOKMAG:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"QD_WZk", "KORDM:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"QD_PZk", "KORDM:", "a.ID_DOK_MAGAZYNOWEGO", "DOKUMENT_MAGAZYNOWY a"},
    {"QD_ZEST_DH", "DOKH:", "a.ID_DOKUMENTU_HANDLOWEGO", "DOKUMENT_HANDLOWY a"},
    {"QD_Produkcja", "ZLE:", "a.ID_ZLECENIA", "ZLECENIE_PRODUKCYJNE a"},
    {"QD_AnalArtykulu", "ART:", "a.ID_ARTYKULU", "ARTYKUL a"},
    {"QD_HisMag", "ART:", "a.ID_ARTYKULU", "ARTYKUL a"},
    {"QZ_ZEST_ZAM", "ZAM:", "a.ID_ZAMOWIENIA", "ZAMOWIENIE_V a"},
    {"QF_ZEST_FIN", "DOKF:", "a.ID_DOKUMENTU_FINANSOWEGO", "DOKUMENT_FINANSOWY a"},
    {"QF_ZEST_ROZRACH", "ROZ:", "a.ID_ROZRACHUNKU", "ROZRACHUNEK_V a"},
    {"QF_ZEST_SAD", "SAD:", "a.ID_SADU", "SAD a"},
};

// The production-order list marks its records with this condition at the end of its filter.
constexpr std::string_view kProductionList = "QD_Produkcja";
// Must stay in lower case, because it is searched for in a lowered copy of the filter.
constexpr std::string_view kMarkedOrders = "in (select id from zaznaczone";

// The row of a table whose symbol is the context, trailing blanks not counting.
template <typename Row, std::size_t N>
const Row* find(const Row (&table)[N], std::string_view context) {
    // Clips only the context, so "QD_PZ  " finds the row "QD_PZ", while a table symbol written
    // with trailing blanks could never match.
    const std::string_view symbol = qv::clippedView(context);
    for (const Row& row : table) {
        if (row.first == symbol) {
            return &row;
        }
    }
    // Null tells the caller that the symbol is not in this table; each caller has its own answer
    // for that.
    return nullptr;
}

// The same lookup as find(), for rows that are not pairs. The pointer leads into the constant
// table, so it stays valid and must not be freed; it is null for a symbol that is no calling list.
const CallingList* callingList(std::string_view context) {
    const std::string_view symbol = qv::clippedView(context);
    const auto found =
        std::find_if(std::begin(kCallingLists), std::end(kCallingLists),
                     [&](const CallingList& list) { return list.context == symbol; });
    return found == std::end(kCallingLists) ? nullptr : &*found;
}

// Where the marks condition starts in the filter, compared without case.
std::optional<std::size_t> marksConditionAt(std::string_view filter) {
    // Works on a copy, so the caller's filter keeps its case. Lowering replaces byte by byte and
    // leaves the length alone, which is why a position found in the copy also holds in the
    // original.
    std::string lower(filter);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes of Polish letters can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t at = lower.find(kMarkedOrders);
    // An absent condition is returned as nullopt, so that position 0 remains a proper result for a
    // filter that begins with it.
    return at == std::string::npos ? std::nullopt : std::optional<std::size_t>(at);
}

}  // namespace

// Three outcomes: nothing for a blank symbol, the path for a known one, and the system-call text
// for the rest. "QF_RAPKAS" gives the path of the cash reports, but "QF_RapKas", the form used in
// the object codes, gives the system-call text.
std::string MIEJSCEWYWOLANIA(std::string_view context) {
    // Has to come before the lookup, which would find no row for a blank symbol and answer with
    // the system-call text.
    if (qv::clippedView(context).empty()) {
        return {};
    }
    const auto* row = find(kMenuPaths, context);
    return std::string(row ? row->second : kWywolanieSystemowe);
}

// A result of 0 is ambiguous: it stands for an unknown symbol as well as for rows entered with 0,
// such as "REJ_DOK". The written form matters here too: "QD_PRODUKCJA" gives 49 and "QD_Produkcja"
// 0.
std::int32_t KodKontekstuRaportu(std::string_view context) {
    const auto* row = find(kObjectCodes, context);
    return row ? row->second : 0;
}

// Builds the condition in two ways: the production-order list with marked records reuses the end
// of its own filter, and everything else gets a subselect on the list's table.
std::string FILTRBROWSERA(std::string_view context) {
    const CallingList* list = callingList(context);
    // The empty text means there is no list to filter by, which differs from a known list without
    // a filter, whose condition covers all its records.
    if (list == nullptr) {
        return {};
    }
    const auto& parameters = temba::parametryRaportu();
    const std::string filter = parameters.FILTR.str();
    const std::string key(qv::clippedView(temba::raport().KLUCZ));
    // With a key of z.ID and a filter "ZLE:ID_ZLECENIA in (select id from zaznaczone where x=1)"
    // the result is "z.ID in (select id from zaznaczone where x=1)". Whatever stood before the
    // marks condition is dropped and FILTRSQL is not used. A production filter without marks goes
    // on to the general way below.
    if (list->context == kProductionList) {
        if (auto at = marksConditionAt(filter)) {
            return key + " " + filter.substr(*at);
        }
    }
    // Neither text is cut: a condition cut short would select other records.
    std::string condition = vorrun::PRZYGOTUJFILTR(filter, list->recordPrefix, {}, "a.", {});
    std::string_view ready = parameters.FILTRSQL.str();
    // Only one leading "+" is removed, and only if it is there; a FILTRSQL without the marker is
    // used whole. A lone "+" leaves nothing and so adds no condition.
    if (!ready.empty() && ready.front() == '+') {
        ready.remove_prefix(1);
    }
    if (!ready.empty()) {
        // The joining word is added only when both parts exist, otherwise the condition would
        // begin with " and ".
        condition =
            condition.empty() ? std::string(ready) : condition + " and " + std::string(ready);
    }
    // For QF_Kontrahent with the key k.ID, no filter and FILTRSQL "+a.ID_KONTRAHENTA>5" the result
    // is "k.ID in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.ID_KONTRAHENTA>5)".
    std::string result =
        key + " in (select " + std::string(list->key) + " from " + std::string(list->table);
    // The word where is left out together with an empty condition, as the subselect would not be
    // valid SQL with it alone.
    if (!condition.empty()) {
        result += " where " + condition;
    }
    return result + ")";
}

}  // namespace qv::framework
