// The statements of the grouped rankings. Each ticked kind gives one block, in the fixed order
// of its table; the blocks are joined by " union ", wrapped in an outer select and ordered by
// the variant's sort. The conditions of a block are joined by " and ".
//
// An article narrows a kind through a subquery on its positions, so a record with two positions
// of the article still counts once and its value is added once.

#include <span>
#include <vector>

#include "analyses/ranking_rap.h"
#include "platform/runtime/values/text.h"

namespace qv::analyses {
namespace {

// Upper bound used when the range has no end day.
constexpr std::int32_t kOpenEnd = 99999;

// The activity ranking's kinds.
struct ActivityKind {
    // A pointer to member, so one loop can test the tick of each kind. The table rows fill the
    // fields by position and most are string views, so swapping two fields here would still
    // compile while mixing up the SQL.
    std::string UserRankingVariant::*key;
    // Compared with the activity's DOKUMENT column, and so also the kind's name in the printout.
    std::string_view word;
    std::string_view table;
    std::string_view join;
    std::string_view netCreated, netModified;
    std::string_view grossCreated, grossModified;
    std::string_view receipt, issue;  // the direction's conditions; none when empty
    // False drops the direction in a modification query. That matters for Rozrachunek, which has
    // direction conditions; the other kinds marked false have none.
    bool directionWhenModified;
    // Where this is empty (Finansowy, Rozrachunek, Kontrahent) the variant's article does not
    // narrow the kind.
    std::string_view article;  // the condition before the article's id; none when empty
    std::string_view articleEnd;
};

constexpr std::string_view kSumNetto = "sum(v.WARTOSC_NETTO)";
constexpr std::string_view kSumBrutto = "sum(v.WARTOSC_BRUTTO)";

// Handlowy and Rozrachunek read the same table and are told apart by their word. Kinds without a
// value select the constant 0, so that all the blocks of the union have the same columns. Handlowy
// sums signed values for creations but absolute ones for modifications: documents of 100 and -30
// give 70 in the first case and 130 in the second.
const ActivityKind kActivityKinds[] = {
    {&UserRankingVariant::Magazynowy, "Magazynowy", "DOKUMENT_MAGAZYNOWY",
     "v.ID_DOK_MAGAZYNOWEGO = a.id_zapisu", kSumNetto, kSumNetto, kSumBrutto, kSumBrutto,
     "v.PRZYCHOD=1", "v.PRZYCHOD=0", true,
     "a.ID_ZAPISU in (select p.ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
     "p.ID_ARTYKULU=",
     ")"},
    {&UserRankingVariant::Zamowienie, "Zamówienie", "ZAMOWIENIE", "v.ID_ZAMOWIENIA = a.id_zapisu",
     kSumNetto, kSumNetto, kSumBrutto, kSumBrutto, "v.TYP=2", "v.TYP=1", true,
     "a.ID_ZAPISU in (select p.ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA p where p.ID_ARTYKULU=", ")"},
    {&UserRankingVariant::Handlowy, "Handlowy", "DOKUMENT_HANDLOWY",
     "v.ID_DOKUMENTU_HANDLOWEGO = a.id_zapisu", kSumNetto, "sum(abs(v.WARTOSC_NETTO))", kSumBrutto,
     "sum(abs(v.WARTOSC_BRUTTO))", "v.TYP_DOKUMENTU='z'", "v.TYP_DOKUMENTU='s'", true,
     "a.ID_ZAPISU in (select p.ID_DOK_HANDLOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
     "p.ID_ARTYKULU=",
     ")"},
    {&UserRankingVariant::Finansowy, "Finansowy", "DOKUMENT_FINANSOWY",
     "v.ID_DOKUMENTU_FINANSOWEGO = a.id_zapisu", "sum(v.KWOTA)", "0", "sum(v.KWOTA)",
     "sum(v.KWOTA)", "", "", false, "", ""},
    {&UserRankingVariant::Rozrachunek, "Rozrachunek", "DOKUMENT_HANDLOWY",
     "v.ID_DOKUMENTU_HANDLOWEGO = a.id_zapisu", "sum(abs(v.WARTOSC_NETTO))", "0",
     "sum(abs(v.WARTOSC_BRUTTO))", "sum(abs(v.WARTOSC_BRUTTO))", "v.WARTOSC_BRUTTO*v.RODZAJ_PLAT>0",
     "v.WARTOSC_BRUTTO*v.RODZAJ_PLAT<0", false, "", ""},
    {&UserRankingVariant::Zlecenie, "Zlecenie", "ZLECENIE_PRODUKCYJNE",
     "v.ID_ZLECENIA = a.id_zapisu", "0", "0", "0", "0", "", "", false,
     "a.ID_ZAPISU in (select p.ID_ZLECENIA from POZYCJE_ZLECENIA p where p.ID_ARTYKULU=", ")"},
    {&UserRankingVariant::Kontrahent, "Kontrahent", "KONTRAHENT", "v.ID_KONTRAHENTA = a.id_zapisu",
     "0", "0", "0", "0", "", "", false, "", ""},
    {&UserRankingVariant::Artykul, "Artykuł", "ARTYKUL", "v.ID_ARTYKULU = a.id_zapisu", "0", "0",
     "0", "0", "", "", false, "v.ID_ARTYKULU=", ""},
};

// The turnover's kinds.
struct TurnoverKind {
    std::string ObrotPracownikaVariant::*key;
    std::string_view word;
    std::string_view table;
    // May be empty; joined() then leaves it out.
    std::string_view condition;  // besides the company and the employee
    bool warehouse;              // limited to the current warehouse
    // Without the alias; buildTurnoverQuery() puts "v." before it.
    std::string_view dateColumn;
    std::string_view net, gross;
    std::string_view receipt, issue;
    // Opens a subquery that buildTurnoverQuery() closes after the id, so there is no end field as
    // in ActivityKind. Empty for Finansowy and Rozrachunek, which an article therefore does not
    // narrow.
    std::string_view article;
};

// The net value is the constant 0 for Finansowy and Rozrachunek. Rozrachunek takes its direction
// from the sign of the gross value but sums it as an absolute value, so issues add up as positive
// amounts.
const TurnoverKind kTurnoverKinds[] = {
    {&ObrotPracownikaVariant::Magazynowy, "Magazynowy", "DOKUMENT_MAGAZYNOWY",
     "v.trybrejestracji<>2", true, "DATA", kSumNetto, kSumBrutto, "v.PRZYCHOD=1", "v.PRZYCHOD=0",
     "v.ID_DOK_MAGAZYNOWEGO in (select p.ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
     "p where p.ID_ARTYKULU="},
    {&ObrotPracownikaVariant::Zamowienie, "Zamówienie", "ZAMOWIENIE", "", true, "DATA", kSumNetto,
     kSumBrutto, "v.TYP=2", "v.TYP=1",
     "v.ID_ZAMOWIENIA in (select p.ID_ZAMOWIENIA from POZYCJA_ZAMOWIENIA p where "
     "p.ID_ARTYKULU="},
    {&ObrotPracownikaVariant::Handlowy, "Handlowy", "DOKUMENT_HANDLOWY", "v.TRYBREJESTRACJI<>2",
     false, "DATA_WYSTAWIENIA", kSumNetto, kSumBrutto, "v.TYP_DOKUMENTU='z'", "v.TYP_DOKUMENTU='s'",
     "v.ID_DOKUMENTU_HANDLOWEGO in (select p.ID_DOK_HANDLOWEGO from "
     "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU="},
    {&ObrotPracownikaVariant::Finansowy, "Finansowy", "DOKUMENT_FINANSOWY", "v.trybrejestracji=0",
     false, "DATA", "0", "sum(v.KWOTA)", "", "", ""},
    {&ObrotPracownikaVariant::Rozrachunek, "Rozrachunek", "ROZRACHUNEK_V", "v.rodzaj<>'P'", false,
     "DATA_WYSTAWIENIA", "0", "sum(abs(v.WARTOSC_BRUTTO))", "v.WARTOSC_BRUTTO>0",
     "v.WARTOSC_BRUTTO<0", ""},
};

// The ids are kept as doubles; going through an integer gives "12" where std::to_string of the
// double would give "12.000000".
std::string idText(double id) {
    return std::to_string(static_cast<std::int64_t>(id));
}

// Skips empty entries, so the builders can add optional conditions without testing them: {"x", "",
// "y"} becomes "x and y".
std::string joined(const std::vector<std::string>& conditions) {
    std::string out;
    for (const std::string& c : conditions) {
        if (c.empty()) {
            continue;
        }
        out += out.empty() ? c : " and " + c;
    }
    return out;
}

// An empty result means no condition. That comes from any letter but "p" and "r", and also from a
// kind whose conditions are empty.
std::string direction(std::string_view przychodRozchod, std::string_view receipt,
                      std::string_view issue) {
    const std::string letter = clipped(przychodRozchod);
    if (letter == "p") {
        return std::string(receipt);
    }
    if (letter == "r") {
        return std::string(issue);
    }
    return {};
}

std::string dayRange(std::string_view column, const RankingContext& c) {
    // At 1 or below the days are ignored, even if they are set.
    if (c.zakresPos <= 1) {
        return {};
    }
    // With dataOd 80000 and dataDo 0, the column a.datasys gives "a.datasys between 80000 and
    // 99999".
    const std::int32_t end = c.dataDo == 0 ? kOpenEnd : c.dataDo;
    return std::string(column) + " between " + std::to_string(c.dataOd) + " and " +
           std::to_string(end);
}

bool ticked(const std::string& value) {
    return clipped(value) == "1";
}

// The activity ranking: mode and order by the sort letter ("u" by user).
RankingStatement wrapped(std::string blocks, std::string_view personColumns,
                         std::string_view personOrder, std::string_view sort) {
    RankingStatement s;
    // The empty text is the signal RankingRap::prepare() tests for; a select around no blocks
    // would not be valid SQL.
    if (blocks.empty()) {
        return s;
    }
    // The first sort column must be the one `mode` groups by, because printRow() starts a group
    // whenever that value changes. So "i" and "w" sort by kind first and then, ascending, by count
    // or gross value within it; other letters keep the default mode 1.
    std::string order;
    if (sort == "i") {
        order = " order by sel.dokument,sel.ilosc";
        s.mode = 2;
    } else if (sort == "w") {
        order = " order by sel.dokument,sel.suma_b";
        s.mode = 2;
    } else {
        // The turnover passes name and id here, which keeps the rows of two employees with one
        // name from interleaving.
        order = " order by " + std::string(personOrder) + ",sel.dokument";
    }
    s.sql = " select " + std::string(personColumns) + " from ( " + blocks + " ) sel " + order;
    return s;
}

// Builds one block per ticked kind from the activity view joined to the kind's own table. The
// activity gives the person and the day, the kind's table the values.
RankingStatement activityQuery(const UserRankingVariant& v, const RankingContext& c,
                               bool modified) {
    // The range applies to the day of the activity entry, not to a date of the document.
    const std::string dates = dayRange("a.datasys", c);
    std::string blocks;
    for (const ActivityKind& k : kActivityKinds) {
        if (!ticked(v.*k.key)) {
            continue;
        }
        const std::string kindDirection = modified && !k.directionWhenModified
                                              ? std::string()
                                              : direction(v.PrzychodRozchod, k.receipt, k.issue);
        const std::string article =
            !k.article.empty() && v.IdArtykulu > 0
                ? std::string(k.article) + idText(v.IdArtykulu) + std::string(k.articleEnd)
                : std::string();
        std::vector<std::string> where{"a.ID_FIRMY = " + std::to_string(c.idFirmy)};
        // The subquery picks the record's latest modification without looking at the range, and
        // the range is then applied to that entry. A record modified on day 10 by A and on day 20
        // by B is therefore left out of the range 5 to 15, and not credited to A.
        if (modified) {
            where.push_back(dates.empty() ? dates : "(" + dates + ")");
            where.emplace_back(k.join);
            where.push_back(
                "a.id_aktywnosc in (select top 1 u.id_aktywnosc from aktywnosc_uzytkownika_v u "
                "where u.OPERACJA='modyfikacja' and u.DOKUMENT='" +
                std::string(k.word) + "' and u.id_zapisu=a.id_zapisu  order by u.dataiczas desc)");
        } else {
            where.emplace_back("a.OPERACJA = 'dodanie'");
            where.push_back("a.DOKUMENT = '" + std::string(k.word) + "'");
            where.emplace_back(k.join);
            where.push_back(dates.empty() ? dates : "(" + dates + ")");
        }
        where.push_back(kindDirection);
        where.push_back(article);
        // One row per person and kind: a.OPERACJA has a single value within a run, so grouping by
        // it splits nothing. The aliases are the names wrapped() selects and sorts by.
        const std::string block =
            "select a.identyfikator as identyfikator,a.DOKUMENT as dokument,count(*) as ilosc," +
            std::string(modified ? k.netModified : k.netCreated) + " as suma_n," +
            std::string(modified ? k.grossModified : k.grossCreated) +
            " as suma_b from AKTYWNOSC_UZYTKOWNIKA_V a, " + std::string(k.table) + " v where " +
            joined(where) + " group by a.identyfikator,a.dokument,a.OPERACJA";
        // A union drops duplicate rows, but no row is lost here, as each block carries a different
        // kind in `dokument`.
        blocks += blocks.empty() ? block : " union " + block;
    }
    const std::string sort = clipped(v.Sortowanie);
    // The order of these columns is the one enum Column in ranking_rap.cpp counts on.
    return wrapped(std::move(blocks),
                   "sel.identyfikator,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b",
                   "sel.identyfikator", sort);
}

}  // namespace

RankingStatement buildCreationQuery(const UserRankingVariant& v, const RankingContext& c) {
    return activityQuery(v, c, false);
}

RankingStatement buildModificationQuery(const UserRankingVariant& v, const RankingContext& c) {
    return activityQuery(v, c, true);
}

// Reads the documents directly, joined to their employee, with no use of the activity view. The
// person is thus the employee named on the document, whoever entered or changed it.
RankingStatement buildTurnoverQuery(const ObrotPracownikaVariant& v, const RankingContext& c) {
    const std::string employee =
        v.IdPracownika > 0 ? "v.id_pracownika=" + idText(v.IdPracownika) : std::string();
    std::string blocks;
    for (const TurnoverKind& k : kTurnoverKinds) {
        if (!ticked(v.*k.key)) {
            continue;
        }
        const std::string article = !k.article.empty() && v.IdArtykulu > 0
                                        ? std::string(k.article) + idText(v.IdArtykulu) + ")"
                                        : std::string();
        // The company is checked on the employee (a), the warehouse and the days on the document
        // (v), each kind by its own date column. Unused conditions stay as empty strings, which
        // joined() skips.
        const std::vector<std::string> where{
            "a.ID_FIRMY = " + std::to_string(c.idFirmy),
            std::string(k.condition),
            k.warehouse ? "v.ID_MAGAZYNU=" + std::to_string(c.idMagazynu) : std::string(),
            dayRange("v." + std::string(k.dateColumn), c),
            "v.ID_PRACOWNIKA = a.id_pracownika",
            employee,
            direction(v.PrzychodRozchod, k.receipt, k.issue),
            article,
        };
        // The kind is written as a literal because these tables are not filtered by a kind name as
        // the activity view is. Grouping by the id as well as the name gives employees of one name
        // separate rows, and the id goes out last to match kPersonId.
        const std::string block = "select a.NAZWISKO+' '+a.IMIE_1 as nazwa,'" +
                                  std::string(k.word) + "' as dokument,count(*) as ilosc," +
                                  std::string(k.net) + " as suma_n," + std::string(k.gross) +
                                  " as suma_b,a.id_pracownika as id_pracownika from pracownik a, " +
                                  std::string(k.table) + " v where " + joined(where) +
                                  " group by a.nazwisko,a.imie_1,a.id_pracownika";
        blocks += blocks.empty() ? block : " union " + block;
    }
    std::string sort = clipped(v.Sortowanie);
    return wrapped(std::move(blocks),
                   "sel.nazwa,sel.dokument,sel.ilosc,sel.suma_n,sel.suma_b,sel.id_pracownika",
                   "sel.nazwa,sel.id_pracownika", sort);
}

}  // namespace qv::analyses
