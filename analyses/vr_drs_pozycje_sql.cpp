// The statements of the sales-buffer reports and the table of the family's members.

#include <string>
#include <string_view>

#include "analyses/vr_drs_pozycje.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"

namespace qv::analyses {
namespace {

// Each builder turns a BufferSelection into SQL texts: the ordered line query, a count over the
// same lines and, except for the plain lines of one read-out, a sum of the value column. Count and
// sum wrap the unordered text as a subquery, so the sort is appended to the first text alone.
// kBufferReports ties each builder to its title, scope and columns, and bufferReport picks an
// entry by the member's numeric value. Builders working on the whole list restrict it through
// listReadOutCondition, whose text for an unfiltered list is the constant below; listScopeNote
// recognises that same text.
constexpr std::string_view kAllReadOuts = "1 = 1";
constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kAmount = "@n-14_`2";

std::string number(double value) {
    return db::sqlNumber(value);
}

// Without its first character (the list's marker) and its trailing blanks.
std::string withoutMarker(std::string_view filtrSql) {
    // substr(1) throws on an empty view, hence the test; a text of the marker alone gives an empty
    // string.
    return filtrSql.empty() ? std::string() : clipped(filtrSql.substr(1));
}

// The lines of the read-outs that `readOutTest` keeps, short of free stock, summed per article
// (alias `a`) and name read.
std::string shortageLines(std::string_view a, const std::string& readOutTest) {
    const std::string x = std::string(a) + ".";
    // With stan 10, ilosc_edytowana 2 and zarezerwowano 3 the free stock is 5, so a line with
    // do_rozliczenia 8 is short by 3. The test and the subtraction work on single lines before the
    // grouping: two such lines add up to 6. A line without a matching article has NULL here, fails
    // the comparison and drops out.
    const std::string freeStock = x + "stan-" + x + "ilosc_edytowana-" + x + "zarezerwowano";
    return "select " + x + "plu plu,  " + x +
           "nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  sum(p.ilosc) "
           "ilosc_odczytana,  sum(p.do_rozliczenia - (" +
           freeStock + ")) braki,  round(sum((p.do_rozliczenia - (" + freeStock +
           "))*p.cena_brutto),2) wartosc_brutto from POZYCJA_DRSPAR p left outer join ARTYKUL " +
           std::string(a) + " on p.ID_ARTYKULU = " + x + "ID_ARTYKULU where p.id_artykulu > 0 " +
           readOutTest + " and ((" + freeStock +
           ") <  p.do_rozliczenia and p.do_rozliczenia <> 0) group by " + x +
           "nazwa, p.nazwa_artykulu, " + x + "plu";
}

// Counts the grouped rows, which are the lines to print. The text must come without its ORDER BY,
// which T-SQL refuses in a plain subquery.
std::string countOf(const std::string& lines) {
    return "select count(*) from (" + lines + " )x";
}

BufferStatements shortagesOfList(const BufferSelection& selection) {
    // The alias ax keeps the articles apart from DRSPAR A in the subquery, the alias that the
    // list's condition is written for.
    const std::string lines =
        shortageLines("ax", "and p.id_drspar in (select A.id_drspar from DRSPAR A where " +
                                listReadOutCondition(selection, false) + ")");
    return {lines + " order by ax.nazwa", countOf(lines),
            "select sum(wartosc_brutto) from (" + lines + " ) x"};
}

BufferStatements shortagesOfReadOut(const BufferSelection& selection) {
    // The read-out's id is the whole restriction; the list's filters and sort order play no part
    // here.
    const std::string lines = shortageLines("a", "and p.id_drspar = " + number(selection.readOut));
    return {lines + " order by a.nazwa", countOf(lines),
            "select sum(wartosc_brutto) from (" + lines + " ) x"};
}

BufferStatements linesOfReadOut(const BufferSelection& selection) {
    std::string condition = " p.id_drspar = " + number(selection.readOut);
    // The list's condition speaks of the read-out lines as "a." and of the articles as "b.".
    const std::string listCondition =
        framework::renameAliases(withoutMarker(selection.filtrSql), {{"a.", "p."}, {"b.", "a."}});
    // An empty list condition adds nothing, since a bare "and" would break the statement.
    if (!listCondition.empty()) {
        condition += " and " + listCondition;
    }
    std::string order = clipped(vorrun::PRZYGOTUJFILTR(selection.order, "PDRS:", "", "p.", ""));
    if (order.empty()) {
        order = "p.ID_POZYCJI";
    }
    // The first six aliases are those of shortageLines, but braki carries do_rozliczenia itself
    // here, not a shortage; the report's column is headed accordingly.
    const std::string lines =
        "select a.plu plu,  a.nazwa nazwa_z_kartoteki,  p.nazwa_artykulu nazwa_z_bufora,  p.ilosc "
        "ilosc_odczytana,  p.do_rozliczenia  braki,  p.kwota wartosc_brutto,  p.ID_DRSPAR,  "
        "p.ID_POZYCJI,  p.KOD_KRESKOWY from POZYCJA_DRSPAR p left outer join ARTYKUL a on "
        "p.ID_ARTYKULU = a.ID_ARTYKULU where " +
        condition;
    // There is no sum statement, in step with the false that closes this report's table entry.
    return {lines + " order by " + order, countOf(lines), {}};
}

// Grouping by sign(ILOSC) keeps positive and negative quantities of one name in separate rows. The
// average divides by absolute quantities: lines of 2 for 10 and 3 for 20 give 30 / 5 = 6.
BufferStatements salesOfList(const BufferSelection& selection) {
    // A group of zero quantities has no average: it comes out empty and prints 0.
    const std::string sales =
        "select b.ID_DRSPAR, a.ECR_NAZWA, b.NAZWA_ARTYKULU, sum(b.ILOSC) ILOSC_SPRZED, "
        "round(sum(b.KWOTA)/nullif(sum(abs(b.ILOSC)),0), 2) SREDNIA_CENA_SPRZED, sum(b.KWOTA) "
        "WARTOSC_SPRZED from POZYCJA_DRSPAR b, DRSPAR a where a.ID_DRSPAR = b.ID_DRSPAR and " +
        listReadOutCondition(selection, true) +
        " group by b.ID_DRSPAR, a.ECR_NAZWA, b.NAZWA_ARTYKULU, sign(b.ILOSC)";
    // DRSPAR is joined a second time as drs because the label expression is written for that
    // alias. Count and sum need no label and use the inner text.
    return {"select bx.ID_DRSPAR, " + readOutLabelExpression() +
                " ECR_DATA, bx.NAZWA_ARTYKULU, bx.ILOSC_SPRZED, bx.SREDNIA_CENA_SPRZED, "
                "bx.WARTOSC_SPRZED from DRSPAR drs, (" +
                sales + ") bx where drs.ID_DRSPAR = bx.ID_DRSPAR order by drs.ID_DRSPAR",
            countOf(sales), "select sum(WARTOSC_SPRZED) from (" + sales + " ) x"};
}

constexpr const char* kShortagesTitle = "Zestawienie danych o sprzedaży - pozycje z bufora";

// The columns stand in the order in which shortageLines selects its values. The last number goes
// with the picture: 4 with kQuantity, 2 with kAmount, 0 with @n6, -1 with text.
constexpr std::array<BufferColumn, 6> kShortageColumns = {{
    {"PLU", "@n6", 0},
    {"Artykuł skojarzony", "@s25", -1},
    {"Nazwa odczytana", "@s20", -1},
    {"Ilość odczytana", kQuantity, 4},
    {"Braki", kQuantity, 4},
    {"Wartość brutto", kAmount, 2},
}};

// The entries must keep the order of BufferMember's values, because bufferReport uses the value as
// the index.
const BufferReport kBufferReports[] = {
    {"VR_drs_pozycje_Rap1", kShortagesTitle, BufferScope::ListNote, &shortagesOfList,
     kShortageColumns, true},
    {"VR_drs_pozycje_Rap2", kShortagesTitle, BufferScope::ReadOut, &shortagesOfReadOut,
     kShortageColumns, true},
    {"VR_drs_pozycje_Rap3",
     "Zestawienie - pozycje z bufora",
     BufferScope::ReadOut,
     &linesOfReadOut,
     {{
         {"PLU", "@n6", 0},
         {"Artykuł skojarzony", "@s25", -1},
         {"Nazwa odczytana", "@s20", -1},
         {"Ilość odczytana", kQuantity, 4},
         {"Ilość do rozlicz.", kQuantity, 4},
         {"Wartość brutto", kAmount, 2},
     }},
     false},
    {"VR_drs_pozycje_Rap4",
     "Zestawienie danych o sprzedaży - wybrana pozycja",
     BufferScope::ListNote,
     &salesOfList,
     {{
         {"lp.", "@n6", 0},
         {"Urządzenia/data/godzina odczytu", "@s32", -1},
         {"Odczytana nazwa", "@s20", -1},
         {"Ilość odczytana", kQuantity, 4},
         {"Śr. cena sprzed.", kAmount, 2},
         {"Wartość brutto", kAmount, 2},
     }},
     true},
};

}  // namespace

const BufferReport& bufferReport(BufferMember member) {
    return kBufferReports[static_cast<int>(member)];
}

// Hours and minutes from the whole hundredths of a second (the time is stored plus one), so a
// minute is never lost to a rounded quotient.
std::string readOutLabelExpression() {
    // T-SQL casts day 0 to 1900-01-01, so a stored data of 36163 gives that date and 36164 the day
    // after.
    constexpr const char* kDay = "cast(drs.data-36163 as datetime)";
    // '0' + '7' stays '07', while '0' + '12' is cut from '012' to '12'.
    const auto twoDigits = [](const std::string& value) {
        return "right('0' + cast(" + value + " as varchar(2)), 2)";
    };
    // A godzina of 4500001 becomes 4500000: divided by 360000 it gives 12, divided by 6000 it
    // gives 750, and 750 % 60 is 30, so 12:30. The label takes at most 15 + 1 + 10 + 1 + 5 = 32
    // characters, the width of its @s32 column.
    return "rtrim(left(drs.ECR_NAZWA, 15)) + '/' + cast(year(" + std::string(kDay) +
           ") as varchar(4)) + '-' + " + twoDigits("month(" + std::string(kDay) + ")") +
           " + '-' + " + twoDigits("day(" + std::string(kDay) + ")") + " + ' ' + " +
           twoDigits("(cast(drs.godzina as bigint)-1)/360000") + " + ':' + " +
           twoDigits("(cast(drs.godzina as bigint)-1)/6000 % 60");
}

std::string readOutLabelSql(double readOut) {
    return "select " + readOutLabelExpression() +
           " from drspar drs where drs.id_drspar = " + number(readOut);
}

// The result is never blank, so callers can put it straight after "where" or "and". Pass withLines
// only where the statement has the read-out lines under the alias b.
std::string listReadOutCondition(const BufferSelection& selection, bool withLines) {
    // The line prefix goes first: the read-out prefix "DRS:" is part of it.
    const std::string filtr =
        withLines ? vorrun::PRZYGOTUJFILTR(clipped(selection.filtr), "PDRS:", "", "B.", "")
                  : clipped(selection.filtr);
    const std::string condition =
        framework::callingListCondition(filtr, selection.filtrSql, "", "DRS:", "A.").condition;
    return clippedView(condition).empty() ? std::string(kAllReadOuts) : clipped(condition);
}

// The comparison is by exact text, so the condition has to be passed on just as
// listReadOutCondition returned it.
std::string listScopeNote(std::string_view condition) {
    return condition == kAllReadOuts ? "pełny" : "ograniczony poprzez filtr";
}

}  // namespace qv::analyses
