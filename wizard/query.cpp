// The wizard's query generator.

#include "wizard/query.h"
#include "platform/runtime/values/text.h"

#include <cctype>
#include <cmath>

#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"
#include "platform/vorrun/text_services.h"
#include "wizard/texts.h"

namespace qv::wizard {
namespace {

using temba::glo;

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kIndent = "     ";
// Stands in for a missing end date in rangeEnd; as a day number it lies beyond the dates in use,
// so a between condition stays open upwards.
constexpr std::int32_t kOpenEnd = 99999;

// Capacities of the working texts, in characters.
constexpr std::size_t kSelectCapacity = 19999;
constexpr std::size_t kFromCapacity = 4999;
constexpr std::size_t kWhereCapacity = 4999;
constexpr std::size_t kGroupCapacity = 999;
constexpr std::size_t kOrderCapacity = 999;
constexpr std::size_t kListFilterCapacity = 1999;
constexpr std::size_t kStatementCapacity = 19999;

// Index of the field WYRAZENIESELECT answers for. GENERATEQUERY moves it along Q1 while building
// the select list, and it stays on the last field afterwards.
std::size_t currentField = 0;

// The limit is applied to the joined text on each addition, so an overlong clause loses its tail
// without any message.
void append(std::string& text, std::string_view part, std::size_t capacity) {
    text = temba::cutString(text + std::string(part), capacity);
}

// Ids are held as doubles; the fraction is dropped so that 12.0 is written into the SQL as 12 and
// not as 12.000000.
std::string whole(double id) {
    return std::to_string(static_cast<long long>(std::trunc(id)));
}

// "data" belongs here because dates are compared as day numbers, not as date texts.
bool isNumberType(std::string_view type) {
    return type == "dec" || type == "int" || type == "data";
}

// "1", "-2.5", "3,75": a number as the user types it; the SQL form with a decimal point.
std::optional<std::string> numberLiteral(std::string_view text, bool wholeOnly) {
    std::string out;
    bool digits = false;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            out += c;
        } else if ((c == '-' || c == '+') && i == 0) {
            // A leading plus is accepted but not written: "+5" becomes "5", while "-2.5" keeps its
            // sign.
            if (c == '-') {
                out += c;
            }
        } else if ((c == '.' || c == ',') && !point && !wholeOnly) {
            point = true;
            out += '.';
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text without digits, such as "-", and one ending in its separator, such as "5,".
    // The digit test comes first, which keeps back() from being called on an empty string.
    if (!digits || out.back() == '.') {
        return std::nullopt;
    }
    return out;
}

// A value that is exactly one quoted literal ('it''s') without its quotes and with its doubled
// apostrophes single; any other value as it is.
std::string unquoted(const std::string& value) {
    if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') {
        return value;
    }
    std::string inner;
    // Walks between the outer quotes. In 'it''s' the doubled apostrophe is taken as one and gives
    // it's. In 'a' or 'b' the quote after a has no partner, so the value comes back whole and is
    // later treated as plain text.
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\'') {
            if (i + 2 >= value.size() || value[i + 1] != '\'') {
                return value;  // a lone apostrophe: more than one literal
            }
            ++i;
        }
        inner += value[i];
    }
    return inner;
}

bool startsWithLike(std::string_view text) {
    if (text.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != "like"[i]) {
            return false;
        }
    }
    // The word must end here, at a blank or at an opening quote. "like 'A%'" and "like'A%'" are
    // operators, while "likely" is an ordinary value to be compared with "=".
    return text.size() == 4 || text[4] == ' ' || text[4] == '\'';
}

// The operator at the start of a condition and the rest, or "=" and the whole text.
std::pair<std::string, std::string> splitCondition(std::string_view condition) {
    const std::string text = trimmed(condition);
    if (startsWithLike(text)) {
        return {"like", trimmed(std::string_view(text).substr(4))};
    }
    // Two-character operators are tried before their first characters. With "<" first, "<>5" would
    // be split into "<" and ">5".
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
        if (text.starts_with(op)) {
            return {std::string(op), trimmed(std::string_view(text).substr(op.size()))};
        }
    }
    return {"=", text};
}

// The conditions of the fields, each in parentheses with its alternatives.
std::optional<std::string> fieldConditions(std::string where) {
    // FILTR decides whether a field takes part at all: when it is blank, OR1 and OR2 are ignored
    // too.
    for (const Q1Entry& field : Q1()) {
        if (clipped(field.FILTR).empty()) {
            continue;
        }
        std::string term = "(";
        bool first = true;
        // The alternatives are joined with "or" inside one pair of parentheses, because "and"
        // binds tighter in SQL. FILTR "> 5" and OR1 "= 0" on poz.Ilosc give (poz.Ilosc> 5 or
        // poz.Ilosc= 0).
        for (const std::string* condition : {&field.FILTR, &field.OR1, &field.OR2}) {
            if (clipped(*condition).empty()) {
                continue;
            }
            std::string refusal;
            const auto safe = safeCondition(*condition, field, &refusal);
            if (!safe) {
                vorrun::MSG_OSTRZEZENIE(refusal);
                // One refused condition gives up the whole query. Leaving out just that condition
                // would return more rows than the user asked for.
                return std::nullopt;
            }
            // The raw view expression is used, not the summed form of wyrazenieSelect: a where
            // clause filters single rows before grouping and may not hold aggregates.
            term += (first ? "" : " or ") + field.NAZWAPOLA_VIEW + *safe;
            first = false;
        }
        term += ")";
        append(where, where.empty() ? term : std::string(kCrLf) + "and " + term, kWhereCapacity);
    }
    return where;
}

// Facts gathered from the finished select list and the options before any clause is written;
// fromClause uses them to join only the views that are needed.
struct Needs {
    std::string list;  // the select list
    bool positions = false;
    bool documents = false;
    bool hz2or3 = false;
};

// Starts with a blank and ends without a line break, so joins can be appended one after another to
// the from text.
std::string join(std::string_view kind, std::string_view source) {
    std::string text(" ");
    text.append(kind).append(" ").append(kCrLf).append(kIndent).append(source);
    return text;
}

// The condition of the calling list (its filter and its SQL filter), or empty.
std::string listCondition() {
    const auto& p = temba::parametryRaportu();
    const std::string filter = clipped(p.FILTR.str());
    std::string sql = clipped(p.FILTRSQL.str());
    if (filter.empty() && sql.empty()) {
        return {};
    }
    // The list's filter is handed over with the prefix ART: and the alias a., the alias that the
    // subqueries in articleCondition give to Artykul.
    std::string condition = clipped(vorrun::PRZYGOTUJFILTR(filter, "ART:", "", "a.", ""));
    // A leading plus of the SQL filter is dropped, since the two parts are joined with an explicit
    // "and" below.
    if (!sql.empty() && sql.front() == '+') {
        sql.erase(0, 1);
    }
    sql = temba::cutString(sql, kListFilterCapacity);
    if (!clipped(sql).empty()) {
        condition = condition.empty() ? sql : condition + " and " + sql;
    }
    return condition;
}

std::string articleCondition(const QU1Group& q, const std::string& list) {
    const std::string warehouse = "art.IdMagazynu = " + std::to_string(glo().ID_MAGAZYNU);
    const std::string company = "mag.IdFirmy = " + std::to_string(glo().ID_FIRMY);
    // Chooses the range of articles. 1 is the current warehouse and 2 the current company. 0 and 3
    // follow the calling list, falling back to warehouse and company when it has no condition.
    // Other values set no limit.
    switch (q.FILTR0) {
        case 1:
            return warehouse;
        case 2:
            return company;
        case 0:
            return list.empty() ? warehouse
                                : "art.IdArtykulu in (select a.id_artykulu from Artykul a where " +
                                      list + ")";
        // Matches by catalogue number instead of id, so articles of other warehouses carrying the
        // same number are found too; case 0 keeps to the listed articles themselves.
        case 3:
            return list.empty()
                       ? company
                       : "art.NrKatalogowy in (select a.indeks_katalogowy from Artykul a where " +
                             list + ")";
        default:
            return {};
    }
}

// Marked items limit the query only when the choice is switched on and its KONTRWYBRANY flag is 1
// as well.
bool marksOn(std::uint8_t choice, std::uint8_t marked) {
    return choice == 1 && marked == 1;
}

// Whether a condition written below names the positions view.
bool positionConditions(const QU1Group& q) {
    // Must mirror the poz. conditions written by whereClause. A condition added there but not here
    // could name a view that was never joined, and the statement would fail.
    return q.FILTR1 == 1 || q.FILTR1 == 2 || q.FILTR3 == 1 || q.FILTR3 == 2 || q.FILTR4 == 1 ||
           q.FILTR4 == 2 || marksOn(q.WYBORKONTR2, q.KONTRWYBRANY2) ||
           marksOn(q.WYBORKONTR3, q.KONTRWYBRANY3);
}

std::string fromClause(const QU1Group& q, const Needs& n, bool listFiltered) {
    const std::string& l = n.list;
    std::string from = "WIDOK_ARTYKUL art";
    auto add = [&](const std::string& part) { append(from, part, kFromCapacity); };
    // Besides chosen columns, the company condition of articleCondition names mag. For FILTR0 = 3
    // that happens only when the calling list gave no condition, hence listFiltered.
    if (contains(l, "mag.") || q.FILTR0 == 2 || (q.FILTR0 == 3 && !listFiltered)) {
        add(join("inner join", "WIDOK_MAGAZYN mag on (art.IdMagazynu = mag.IdMagazynu)"));
    }
    if (contains(l, "kat.")) {
        add(join("inner join",
                 "WIDOK_KATEGORIAARTYKULU kat on (art.IdKategorii = kat.IdKategorii)"));
    }
    if (contains(l, "kattree.")) {
        add(join("inner join",
                 "WIDOK_KATEGORIAWIELOPOZIOMOWA kattree on (art.IdKategoriiTree = "
                 "kattree.IdKategoriiTree)"));
    }
    // The third character is the column's digit, so Hz2 looks for "hz2." in the select list, the
    // alias hzSubquery gives that subquery.
    for (std::string_view hz : {"Hz1", "Hz2", "Hz3"}) {
        std::string alias = "hz" + std::string(1, hz[2]) + ".";
        if (contains(l, alias)) {
            add(join("left outer join", PodajZapytanieHz(hz)));
        }
    }
    // The outer join is opened here without its "on", which follows after the views that hang on
    // poz. The inner join form carries its "on" at once.
    if (n.positions) {
        add(q.USUWAJPUSTENAGLOWKI == 1
                ? join("inner join", "WIDOK_POZYCJASTANU poz on (art.IdArtykulu = poz.IdArtykulu)")
                : join("left outer join", "WIDOK_POZYCJASTANU poz"));
    }
    if (n.documents) {
        add(join("inner join",
                 "WIDOK_DOKUMENTMAGAZYNOWY dm on (poz.IdDokumentuMagazynowego = dm.IdDokumentu)"));
    }
    if (contains(l, "pd.")) {
        add(join("left outer join",
                 "WIDOK_POZYCJADOSTAWY pd on (poz.IdPozycji = pd.IdPozycjiRozchodowej)"));
    }
    if (contains(l, "dh.")) {
        add(join("left outer join",
                 "WIDOK_DOKUMENTHANDLOWY dh on (dm.IdDokumentuHandlowego = dh.IdDokumentu)"));
    }
    if (contains(l, "kon.")) {
        add(join("left outer join",
                 "WIDOK_KONTRAHENT kon on (dm.IdKontrahenta = kon.IdKontrahenta)"));
    }
    // Closes the outer join opened above. With "on" placed last, dm, pd, dh and kon are joined to
    // poz first and the result to art, so the inner join of dm does not drop articles without
    // positions. The condition here must stay the opposite of the one that chose the inner join.
    if (n.positions && q.USUWAJPUSTENAGLOWKI != 1) {
        add(std::string(kCrLf) + std::string(kIndent) + "on (art.IdArtykulu = poz.IdArtykulu)");
    }
    if (contains(l, "pd_poz.")) {
        add(join("inner join",
                 "PD_Pozycja_dokumentu_magazynowego pd_poz on (poz.IdPozycji = pd_poz.Id)"));
    }
    return from;
}

// Columns that orderClause has already covered by a grouping. For GRUPUJ2 = 2 the order runs by
// kattree.KodTree, and the sorting of kattree.Nazwa is left out as well.
bool isGroupingKey(const Q1Entry& f, const QU1Group& q) {
    const std::string& e = f.NAZWAPOLA_VIEW;
    return (e == "mag.Nazwa" && q.GRUPUJ1 == 1) || (e == "kat.Nazwa" && q.GRUPUJ2 == 1) ||
           (e == "kattree.Nazwa" && q.GRUPUJ2 == 2) || (e == "art.Nazwa1" && q.GRUPUJ3 == 1);
}

std::string orderClause(const QU1Group& q) {
    std::string order;
    auto add = [&](const std::string& item) {
        append(order, order.empty() ? item : ", " + item, kOrderCapacity);
    };
    // Grouping keys go first, from warehouse through category to article, so that rows of one
    // group arrive together. The fields' own sorting then acts only within the groups.
    if (q.GRUPUJ1 == 1) {
        add("mag.Nazwa");
    }
    if (q.GRUPUJ2 == 1) {
        add("kat.Nazwa");
    } else if (q.GRUPUJ2 == 2) {
        add("kattree.KodTree");
    }
    if (q.GRUPUJ3 == 1) {
        add("art.Nazwa1");
    }
    for (const Q1Entry& f : Q1()) {
        // A key listed above is skipped, since SQL Server refuses the same column twice in an
        // order by list.
        if (f.SORTOWANIE != 0 && !isGroupingKey(f, q)) {
            // Sorts by the same expression the select list shows, so a summed column is ordered by
            // its sum. SORTOWANIE 2 adds DESC.
            add(wyrazenieSelect(f, q) + (f.SORTOWANIE == 2 ? " DESC" : ""));
        }
    }
    return order;
}

std::optional<std::string> whereClause(const QU1Group& q, const std::string& list,
                                       const std::string& from, std::int32_t dataDo) {
    // The article range is passed in as the start of the text, and the field conditions are added
    // to it. A refused condition ends here, before the option filters.
    auto where = fieldConditions(articleCondition(q, list));
    if (!where) {
        return std::nullopt;
    }
    std::string& w = *where;
    const std::string user = whole(glo().ID_UZYTKOWNIKA);
    // The alias dm can be relied on because GENERATEQUERY asks for the documents view whenever
    // WYBORKONTR1 is 1.
    if (marksOn(q.WYBORKONTR1, q.KONTRWYBRANY1)) {
        ANDPLUS(w, "dm.IdKontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=" +
                       user + ")");
    }
    if (marksOn(q.WYBORKONTR2, q.KONTRWYBRANY2)) {
        ANDPLUS(w,
                "poz.IdDokumentuHandlowego in (select id from zaznaczone where uzycie=4 and "
                "id_sesji=" +
                    user + ")");
    }
    if (marksOn(q.WYBORKONTR3, q.KONTRWYBRANY3)) {
        ANDPLUS(w,
                "poz.IdDokumentuMagazynowego in (select id from zaznaczone where uzycie=1 and "
                "id_sesji=" +
                    user + ")");
    }
    if (q.FILTR1 == 1 || q.FILTR1 == 2) {
        const std::string term =
            std::string("poz.RodzajPozycji ='") + (q.FILTR1 == 1 ? "P" : "R") + "'";
        append(w, w.empty() ? term : std::string(kCrLf) + "and " + term, kWhereCapacity);
    }
    const std::pair<std::uint8_t, const char*> kinds[] = {
        {q.FILTR5, "art.Rodzaj <> 'Towar'"},      {q.FILTR6, "art.Rodzaj <> 'Usługa'"},
        {q.FILTR7, "art.Rodzaj <> 'Opakowanie'"}, {q.FILTR8, "art.Rodzaj <> 'Produkt'"},
        {q.FILTR9, "art.Rodzaj <> 'Materiał'"},
    };
    for (const auto& [ticked, term] : kinds) {
        // These flags work by exclusion: a kind left unticked adds a "<>" condition, a ticked one
        // adds nothing. With only FILTR5 ticked, four conditions are written and 'Towar' remains
        // among the five kinds.
        if (ticked == 0) {
            ANDPLUS(w, term);
        }
    }
    if (q.FILTR3 == 1) {
        ANDPLUS(w, "poz.PozycjaKorekty is null");
    } else if (q.FILTR3 == 2) {
        ANDPLUS(w, "poz.PozycjaKorekty is not null");
    }
    if (q.FILTR4 == 1) {
        ANDPLUS(w, "poz.IdDokumentuHandlowego is not null");
    } else if (q.FILTR4 == 2) {
        ANDPLUS(w, "poz.IdDokumentuHandlowego is null");
    }
    // Looks in the finished from text, so poz.DataSys is named only if that view was joined. Both
    // ends must be above 0.
    if (contains(from, "WIDOK_POZYCJASTANU poz") && glo().DATA_OD > 0 && dataDo > 0) {
        ANDPLUS(w, "poz.DataSys between " + std::to_string(glo().DATA_OD) + " and " +
                       std::to_string(dataDo));
    }
    return where;
}

std::string groupClause(const QU1Group& q, const std::string& order) {
    // Only a statement without single positions is grouped; otherwise wyrazenieSelect writes no
    // sums and the empty text drops the clause.
    if (q.POMINPOZYCJE3 != 1) {
        return {};
    }
    std::string group = "art.IdArtykulu";
    for (const Q1Entry& f : Q1()) {
        // Fields of the position and document views are left out because wyrazenieSelect sums the
        // numeric ones; the remaining fields must be listed, as SQL Server requires of
        // unaggregated columns.
        if (!containsAny(f.NAZWAPOLA_VIEW, {"poz.", "pd.", "dm.", "dh.", "kon."})) {
            append(group, ", " + f.NAZWAPOLA_VIEW, kGroupCapacity);
        }
    }
    // The tree code is used for ordering without being a chosen field, and a grouped query may
    // order only by grouped or aggregated columns.
    if (contains(order, "kattree.KodTree")) {
        append(group, ", kattree.KodTree", kGroupCapacity);
    }
    return group;
}

// The placeholder columns replaced by the server functions' calls, in the select list and
// everywhere else alike: a grouping or order that kept a placeholder the select list replaced
// would name a column no view has, and the statement would not run.
std::string replacePlaceholders(std::string text, const QU1Group& q) {
    // The ids are written as whole numbers straight into the calls; an id that was not chosen goes
    // in as 0.
    const std::string id1 = whole(q.ID1);
    const std::string id2 = whole(q.ID2);
    const std::string id3 = whole(q.ID3);
    const std::pair<const char*, std::string> table[] = {
        {"ind.NazwaIndywidualna",
         "dbo.QD_Func_PobierzNazweArtykuluIndywidualna(art.IdArtykulu, " + id1 + "," + id2 + ",0)"},
        {"ind.NrKatalogowyIndywidualny",
         "dbo.QD_Func_PobierzIndeksArtykuluIndywidualny(art.IdArtykulu, " + id1 + "," + id2 +
             ",0)"},
        {"ind.CenaNettoSprzedazyIndywidualna",
         "dbo.QD_Func_PobierzCenaKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," +
             "art.IdKategorii,'Netto')"},
        {"ind.CenaBruttoSprzedazyIndywidualna",
         "dbo.QD_Func_PobierzCenaKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," +
             "art.IdKategorii,'Brutto')"},
        {"art.WalutaIndywidualnejCenySprzedazy",
         "dbo.QD_Func_PobierzWaluteCenyKontrahenta(art.IdArtykulu, " + id1 + "," + id2 + "," +
             "art.IdKategorii,0)"},
        {"art.CenaNettoSprzedazyWybrana",
         "dbo.QD_Func_PobierzCeneSprzedazy(art.IdArtykulu, " + id3 + ",'Netto')"},
        {"art.CenaBruttoSprzedazyWybrana",
         "dbo.QD_Func_PobierzCeneSprzedazy(art.IdArtykulu, " + id3 + ",'Brutto')"},
        {"art.WalutaWybranejCenySprzedazy",
         "dbo.QD_Func_PobierzWaluteCenySprzedazy(art.IdArtykulu, " + id3 + ")"},
        {"art.JednostkaPodstawowa", "dbo.QF_Func_PodajSkrotJednostki(art.IdJednostkiPodstawowej)"},
    };
    for (const auto& [placeholder, call] : table) {
        text = vorrun::REPLACEPROC(text, placeholder, call);
    }
    return text;
}

// Delivery fields chosen: the position's values become those of its delivery.
std::string deliveryValues(std::string list) {
    if (!contains(list, "pd.")) {
        return list;
    }
    // The quantity has to be replaced first, because the later replacements bring in poz.Ilosc as
    // their divisor and it must stay the position's own quantity. A position of 10 pieces worth
    // 200 with a delivery of 4 gives 200 * 4 / 10 = 80. Quantity 0 avoids the division and keeps
    // the value only for RodzajKorekty 2.
    const std::pair<const char*, const char*> table[] = {
        {"poz.Ilosc", "pd.Ilosc"},
        {"poz.WartoscNetto",
         "case when poz.Ilosc <> 0 then poz.WartoscNetto * pd.Ilosc/ poz.Ilosc when "
         "poz.RodzajKorekty = 2 then poz.WartoscNetto else 0 end"},
        {"poz.WartoscZakupuNetto", "pd.WartoscNetto"},
        {"poz.ZyskNetto",
         "case when poz.Ilosc <> 0 then poz.ZyskNetto * pd.Ilosc/ poz.Ilosc when poz.RodzajKorekty "
         "= 2 then poz.ZyskNetto else 0 end"},
    };
    for (const auto& [search, replacement] : table) {
        if (contains(list, search)) {
            list = vorrun::REPLACEPROC2(list, search, replacement);
        }
    }
    return list;
}

std::string hzSubquery(std::string_view column, std::int32_t dataDo) {
    std::string range;
    const std::string od = std::to_string(glo().DATA_OD);
    const std::string doDnia = std::to_string(dataDo);
    // Hz1 stops before the first day, Hz2 runs up to and including the last day, and Hz3 covers
    // the days between, both ends included.
    if (column == "Hz1") {
        range = " where DATA < " + od;
    } else if (column == "Hz2") {
        range = " where DATA <= " + doDnia;
    } else if (column == "Hz3") {
        range = " where DATA between " + od + " and " + doDnia;
    } else {
        return {};
    }
    // One row per article: rows of kind 'P' add to quantity and value, other kinds subtract.
    // isnull turns an empty sum into 0.
    const char* lines[] = {
        "(select isnull(sum(case RODZAJ when 'P' ",
        "                                    then ILOSC2 ",
        "                                  else -ILOSC2 ",
        "                                  end),0) StanArtykulu, ",
        " isnull(sum(case RODZAJ when 'P' ",
        "                            then WARTOSC ",
        "                          else -WARTOSC_ZAKUPU ",
        "                         end),0) WartoscArtykulu, ",
        " ID_ARTYKULU IdArtykulu ",
        " from B1_POZYCJA ",
    };
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += kCrLf;
    }
    const std::string alias = "hz" + std::string(1, column[2]);
    return text + range + std::string(kCrLf) + " group by ID_ARTYKULU) " + alias +
           " ON (art.IdArtykulu = " + alias + ".IdArtykulu)";
}

// The end of the date range, an open end as 99999 when a historical column needs one.
std::int32_t rangeEnd(bool hz2or3) {
    const std::int32_t end = glo().DATA_DO;
    // With DATA_DO = 0 the end becomes 99999 if Hz2 or Hz3 is involved and stays 0 otherwise, in
    // which case whereClause writes no date condition.
    return end == 0 && hz2or3 ? kOpenEnd : end;
}

}  // namespace

std::optional<std::string> safeCondition(std::string_view condition, const Q1Entry& field,
                                         std::string* refusal) {
    auto [op, value] = splitCondition(condition);
    // Quotes typed by the user come off first, so 'abc' and abc give the same literal and a quoted
    // number is still read as a number.
    value = unquoted(value);
    std::string literal;
    if (isNumberType(field.TYPDANYCH)) {
        // Decimals are allowed only for "dec". For "int" and "data" a text such as "2,5" is
        // refused, and the refusal names the field when the caller wants it.
        const auto number = numberLiteral(value, field.TYPDANYCH != "dec");
        if (!number) {
            if (refusal != nullptr) {
                *refusal = "Warunek pola \"" + clipped(field.NAZWAPOLA) + "\" (" +
                           trimmed(condition) + ") nie jest liczbą" +
                           (field.TYPDANYCH == "data" ? " dni (data jako numer dnia)" : "") +
                           ".|Zapytanie nie zostanie wykonane.";
            }
            return std::nullopt;
        }
        literal = *number;
    } else {
        literal = vorrun::sqlText(value);
    }
    // The result is placed directly behind the column expression, so "like" brings its own leading
    // blank while symbols need none. For a "dec" field ">= 3,5" becomes ">= 3.5".
    return op == "like" ? " like  " + literal : op + " " + literal;
}

std::string wyrazenieSelect(const Q1Entry& f, const QU1Group& q) {
    const std::string& e = f.NAZWAPOLA_VIEW;
    // Sums are written only when positions are left out, and only for numbers; otherwise the
    // expression stays as chosen.
    if (q.POMINPOZYCJE3 != 1 || (f.TYPDANYCH != "dec" && f.TYPDANYCH != "int")) {
        return e;
    }
    // Percentages cannot be added up, so the margin is worked out from the sums. Net 200 and
    // purchase 150 give (200 - 150) / 200 * 100 = 25, and a zero net sum gives 0 instead of a
    // division error.
    if (f.KOD == "poz.MarzaNaPozycji") {
        return "case when sum(isnull(poz.WartoscNetto,0))=0 then 0 else "
               "(sum(isnull(poz.WartoscNetto,0))-sum(isnull(poz.WartoscZakupuNetto,0)))/"
               "sum(isnull(poz.WartoscNetto,0))*100 end";
    }
    // Same difference, divided by the purchase value: 200 and 150 give about 33.3.
    if (f.KOD == "poz.NarzutNaPozycji") {
        return "case when sum(isnull(poz.WartoscZakupuNetto,0))=0 then 0 else "
               "(sum(isnull(poz.WartoscNetto,0))-sum(isnull(poz.WartoscZakupuNetto,0)))/"
               "sum(isnull(poz.WartoscZakupuNetto,0))*100 end";
    }
    // An average weighted by quantity: 10 pieces for 100 and 30 for 240 give 340 / 40 = 8.5, not
    // the 9 of averaging the two prices.
    if (f.KOD == "poz.CenaNetto") {
        return "case when sum(isnull(poz.Ilosc,0))=0 then 0 else "
               "sum(isnull(poz.WartoscNetto,0))/sum(isnull(poz.Ilosc,0)) end";
    }
    if (f.KOD == "poz.CenaBrutto") {
        return "case when sum(isnull(poz.Ilosc,0))=0 then 0 else "
               "sum(isnull(poz.WartoscBrutto,0))/sum(isnull(poz.Ilosc,0)) end";
    }
    if (containsAny(e, {"poz.", "pd.", "dm.", "dh.", "kon."})) {
        return "sum(isnull(" + e + ",0))";
    }
    return e;
}

std::string WYRAZENIESELECT() {
    // Guards against an index left over from a longer field list; the answer is then empty.
    if (currentField >= Q1().size()) {
        return {};
    }
    return wyrazenieSelect(Q1()[currentField], QU1());
}

void ANDPLUS(std::string& condition, std::string_view term, std::size_t capacity) {
    const std::string t = clipped(term);
    // The first term stands alone; later ones go on a new line after "and". Terms are not put in
    // parentheses, so one containing "or" has to bring its own.
    condition = temba::cutString(
        condition.empty() ? t : condition + std::string(kCrLf) + " and " + t, capacity);
}

std::string PodajZapytanieHz(std::string_view column) {
    return hzSubquery(column, rangeEnd(column == "Hz2" || column == "Hz3"));
}

std::string GENERATEQUERY() {
    QU1Group& q = QU1();
    // The contractor's group is read afresh before the placeholders are filled in, because the
    // individual price and name calls take both ids. A contractor without a group gives 0.
    if (q.ID1 != 0) {
        const std::string group =
            vorrun::FUNCSQL("select id_grupy from kontrahent where id_kontrahenta=" + whole(q.ID1));
        q.ID2 = group.empty() ? 0 : std::trunc(std::strtod(group.c_str(), nullptr));
    }
    Needs n;
    for (std::size_t i = 0; i < Q1().size(); ++i) {
        currentField = i;
        // Positions are renumbered 1..n from the order in Q1, which happens even when no statement
        // is returned.
        Q1()[i].KOLEJNOSC = static_cast<std::int32_t>(i + 1);
        append(n.list,
               (i == 0 ? std::string() : std::string(",").append(kCrLf).append("       ")) +
                   WYRAZENIESELECT(),
               kSelectCapacity);
    }
    // An empty text tells the caller there is nothing to run; the same answer follows a refused
    // condition further down.
    if (Q1().empty() || q.ZRODLO != "Artykuł") {
        return {};
    }
    const std::string& l = n.list;
    // WYBORKONTR1 counts too, since its condition names dm. Documents in turn require positions on
    // the next line, because dm is joined through poz.
    n.documents = containsAny(l, {"dm.", "kon.", "dh."}) || q.WYBORKONTR1 == 1;
    n.positions = containsAny(l, {"poz.", "dh.", "kon.", "dm.", "pd."}) || n.documents ||
                  positionConditions(q);
    n.hz2or3 = containsAny(l, {"hz2.", "hz3."});
    const std::string list = listCondition();
    // The order of building matters: whereClause reads the from text and groupClause reads the
    // order text. Placeholders are replaced only at the end, because the searches for aliases need
    // the original expressions.
    const std::string from = fromClause(q, n, !list.empty());
    const std::string order = orderClause(q);
    const auto where = whereClause(q, list, from, rangeEnd(n.hz2or3));
    if (!where) {
        return {};
    }
    const std::string group = groupClause(q, order);
    const std::string select =
        temba::cutString(deliveryValues(replacePlaceholders(n.list, q)), kSelectCapacity);
    std::string statement =
        (q.TOP > 0 ? "select top " + std::to_string(q.TOP) + " " : std::string("select ")) +
        select + std::string(kCrLf) + "from " + from;
    if (!where->empty()) {
        statement += std::string(kCrLf) + "where " + replacePlaceholders(*where, q);
    }
    if (!group.empty()) {
        statement += std::string(kCrLf) + "group by  " + replacePlaceholders(group, q);
    }
    if (!order.empty()) {
        statement += std::string(kCrLf) + "order by " + replacePlaceholders(order, q);
    }
    return temba::cutString(statement, kStatementCapacity);
}

}  // namespace qv::wizard
