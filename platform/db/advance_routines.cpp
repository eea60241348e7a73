/*
 * Answers two server routines with SELECTs built from their arguments: the payment rows of an
 * advance chain and the discount amount of a document. For the payments, the mode picks a
 * condition, chainDocuments reads the matching trade documents into memory, and addPayments then
 * runs one more statement per document and appends its rows. Only numbers turned to text and fixed
 * words are put into the SQL. Money is rounded to two decimals just before it enters a row.
 */
#include "platform/db/advance_routines.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"

namespace qv::db {
namespace {

using detail::intArgument;

// The order is a contract: the row built in addPayments must list its ten values in this same
// order.
const std::vector<std::string> kPaymentColumns = {
    "DATA_DOK",     "NUMER_DOK",     "NR_DOK_FIN", "KWOTA",      "WARTOSC_DOK",
    "DATA_DOK_FIN", "NUMER_DOK_FIN", "KWOTA_WAL",  "ID_DOK_FIN", "WARTOSC_DOK_WAL"};

// Rounds to two decimals, halves away from zero: 0.125 becomes 12.5, then 13, then 0.13, and
// -0.125 becomes -0.13.
double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

double realOf(const Cursor& cursor, int column) {
    return cursor.isNull(column) ? 0.0 : toDouble(Value{cursor.text(column)});
}

std::int64_t wholeOf(const Cursor& cursor, int column) {
    return cursor.isNull(column) ? 0 : static_cast<std::int64_t>(realOf(cursor, column));
}

std::string trimmed(std::string text) {
    // For a text of blanks only, the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

struct ChainDocument {
    std::string id;
    std::int64_t issued = 0;
    std::string number;
    double gross = 0;
    double grossWal = 0;
};

// The condition goes into the where clause as it is; d is the only table in scope there, so its
// column names need no prefix. Rows are collected before returning, so this cursor is gone when
// addPayments starts its own statements.
std::vector<ChainDocument> chainDocuments(Connection& db, const std::string& condition) {
    // A chain document's amount is what its advance rows take, when it has them; any other
    // document's is its gross value.
    auto cursor = db.run(
        "select d.ID_DOKUMENTU_HANDLOWEGO, d.DATA_WYSTAWIENIA, d.NUMER, isnull((select "
        "sum(isnull(f.NETTO,0)+isnull(f.VAT,0)) from INTER_DOKH_VAT_FZAL f where "
        "f.ID_DOKUMENTU_HANDLOWEGO=d.ID_DOKUMENTU_HANDLOWEGO),d.WARTOSC_BRUTTO), isnull((select "
        "sum(isnull(f.NETTO_WAL,0)+isnull(f.VAT_WAL,0)) from INTER_DOKH_VAT_FZAL f where "
        "f.ID_DOKUMENTU_HANDLOWEGO=d.ID_DOKUMENTU_HANDLOWEGO),d.WARTOSC_BRUTTO_WAL) from "
        "DOKUMENT_HANDLOWY d where " +
        condition + " order by d.DATA_WYSTAWIENIA, d.ID_DOKUMENTU_HANDLOWEGO");
    std::vector<ChainDocument> out;
    while (cursor->next()) {
        out.push_back({std::to_string(wholeOf(*cursor, 0)), wholeOf(*cursor, 1),
                       trimmed(cursor->text(2)), realOf(*cursor, 3), realOf(*cursor, 4)});
    }
    return out;
}

// The document's rows: one per payment of its settlements up to the day (0: any day), or one
// without a payment.
void addPayments(Connection& db, const ChainDocument& document, std::int32_t upToDay,
                 ResultSet& result) {
    // The left join keeps a payment whose type is missing, and isnull gives it the sign 1, so it
    // counts as money received.
    auto cursor = db.run(
        "select f.ID_DOKUMENTU_FINANSOWEGO, f.NUMER, f.DATA, i.KWOTA, i.KWOTA_WAL, "
        "isnull(t.ZNAK,1) from ROZRACHUNEK r inner "
        "join INTER_FIN_ROZRACH i on (i.ID_ROZRACHUNKU=r.ID_ROZRACHUNKU) inner join "
        "DOKUMENT_FINANSOWY f on (f.ID_DOKUMENTU_FINANSOWEGO=i.ID_DOKUMENTU_FINANSOWEGO) left "
        "outer join TYP_DOKUMENTU_FINANSOWEGO t on (t.ID_TYPU=f.ID_TYPU) where r.TYP_DOK='h' and "
        "r.ID_DOKUMENTU=" +
        document.id + (upToDay != 0 ? " and f.DATA<=" + std::to_string(upToDay) : "") +
        " order by f.DATA, f.ID_DOKUMENTU_FINANSOWEGO");
    const auto row = [&](const std::string& number, double received, std::int64_t day,
                         double receivedWal, std::int64_t id) {
        result.rows.push_back({Value{document.issued}, Value{document.number}, Value{number},
                               Value{cents(received)}, Value{cents(document.gross)}, Value{day},
                               Value{number}, Value{cents(receivedWal)}, Value{id},
                               Value{cents(document.grossWal)}});
    };
    bool paid = false;
    while (cursor->next()) {
        // The amount as it settles the document, negative when money went back; a document
        // that takes money out pays back whatever sign its amount was written with.
        const bool out = realOf(*cursor, 5) < 0;
        // With sign -1 both 50 and -50 become -50; otherwise the amount keeps its own sign, so -50
        // stays -50.
        const auto received = [out](double amount) { return out ? -std::fabs(amount) : amount; };
        row(trimmed(cursor->text(1)), received(realOf(*cursor, 3)), wholeOf(*cursor, 2),
            received(realOf(*cursor, 4)), wholeOf(*cursor, 0));
        paid = true;
    }
    // Also reached when payments exist but all of them fall after upToDay.
    if (!paid) {
        row(std::string(), 0.0, 0, 0.0, 0);
    }
}

ResultSet zaplatyDoFakturyZalKon(Connection& db, const std::vector<Value>& args) {
    ResultSet result;
    result.columns = kPaymentColumns;
    // A NULL in any argument gives the column list without rows, even in mode 1, which does not
    // use the second id.
    if (isNull(args[0]) || isNull(args[1]) || isNull(args[2])) {
        return result;
    }
    const std::string document = std::to_string(intArgument(args[0]));
    const std::int32_t second = intArgument(args[1]);
    const std::int32_t mode = intArgument(args[2]);
    const std::string link = std::to_string(second);
    std::vector<ChainDocument> documents;
    std::int32_t upToDay = 0;
    switch (mode) {
        case 0:
            // The >0 test keeps a link of 0 from matching documents that carry 0 as their link.
            documents = chainDocuments(db, "ID_FZAL_ORG=" + link + " and ID_FZAL_ORG>0 and " +
                                               "ID_DOKUMENTU_HANDLOWEGO<" + document);
            break;
        case 1:
            documents = chainDocuments(db, "ID_DOKUMENTU_HANDLOWEGO=" + document);
            break;
        case 2: {
            auto cursor = db.run(
                "select DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=" +
                document);
            if (!cursor->next()) {
                return result;
            }
            // The first id supplies only the day limit; the payments are those of the second. A
            // NULL day reads as 0, which addPayments takes as no limit.
            upToDay = static_cast<std::int32_t>(realOf(*cursor, 0));
            documents = chainDocuments(db, "ID_DOKUMENTU_HANDLOWEGO=" + link);
            break;
        }
        case 3:
            documents = chainDocuments(db, "ID_FZAL_ORG=" + link + " and ID_FZAL_ORG>0 and " +
                                               "TRYBREJESTRACJI=3 and ID_DOKUMENTU_HANDLOWEGO<>" +
                                               document);
            break;
        default:
            throw std::runtime_error("dbo.QF_Func_ZaplatyDoFakturyZalKon: unknown mode " +
                                     std::to_string(mode) + ".");
    }
    for (const ChainDocument& d : documents) {
        addPayments(db, d, upToDay, result);
    }
    return result;
}

ResultSet kwotaRabatu(Connection& db, const std::vector<Value>& args) {
    if (args.size() != 3) {
        throw std::runtime_error(
            "Procedure or function 'QF_PodajKwoteRabatuDokHandlowego' expects 3 parameters, " +
            std::to_string(args.size()) + " were supplied.");
    }
    const std::string document = std::to_string(intArgument(args[0]));
    const bool currency = intArgument(args[1]) == 1;
    const std::string basis = trimmed(toText(args[2]));
    std::string column;
    // compareText ignores case, and only the fixed words chosen here reach the statement, not the
    // argument's own text.
    if (compareText(basis, "Netto") == 0) {
        column = "NETTO";
    } else if (compareText(basis, "Brutto") == 0) {
        column = "BRUTTO";
    } else {
        throw std::runtime_error("QF_PodajKwoteRabatuDokHandlowego: unknown price basis '" + basis +
                                 "'.");
    }
    const std::string suffix = currency ? "_WAL" : "";
    // Each position is rounded before summing. With price 2.50, quantity 10 and PRZELICZNIK 0 the
    // full value is 25.00, so a WARTOSC of 22.50 gives -2.50; a PRZELICZNIK of 4 makes the
    // quantity 2.5. The case avoids dividing by zero, and the isnull on RODZAJ_ARTYKULU keeps
    // positions whose kind is NULL.
    auto cursor = db.run(
        "select isnull(sum(isnull(WARTOSC_" + column + suffix + ",0)-round(isnull(CENA_" + column +
        suffix +
        ",0)*case when isnull(PRZELICZNIK,0)=0 then ILOSC else round(ILOSC/PRZELICZNIK,4) "
        "end,2)),0) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where isnull(RODZAJ_ARTYKULU,'')<>'O' "
        "and ID_DOK_HANDLOWEGO=" +
        document);
    ResultSet result;
    result.columns = {"KWOTA_RABATU"};
    // The sum yields one row even for a document without positions, and the outer isnull makes it
    // 0.
    result.rows.push_back({Value{cents(cursor->next() ? realOf(*cursor, 0) : 0.0)}});
    return result;
}

}  // namespace

void registerAdvanceRoutines() {
    registerTableFunction("QF_Func_ZaplatyDoFakturyZalKon", kPaymentColumns, 3,
                          zaplatyDoFakturyZalKon);
    registerProcedure("QF_PodajKwoteRabatuDokHandlowego", kwotaRabatu);
}

}  // namespace qv::db
