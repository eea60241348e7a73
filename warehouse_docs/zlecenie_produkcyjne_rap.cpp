// ZlecenieProdukcyjne_Rap: one production order per timer tick. The order's row comes from the
// report copy of the order joined with its warehouse; its lines from one statement, each line
// with its quantities in the line's own unit, the first 40 characters of its description and
// the rest of the description on continuation lines (the product's second name on the first
// of them); then the classifier fields and the signature box.

#include "warehouse_docs/zlecenie_produkcyjne_rap.h"
#include "platform/runtime/values/text.h"

#include "app/output_state.h"
#include "framework/classifier_checklist.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/decimal.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_services.h"
#include "platform/vorrun/variants.h"
#include "warehouse_docs/document_printout.h"
#include "warehouse_docs/positions_query.h"

namespace qv::warehouse_docs {
namespace {

using temba::glo;

// Fills the named controls of the layout and prints its bands in document order for a single
// order. ReportProcedure drives the work through the overrides: viewSpec selects the order's row,
// customizeReport fits captions and footer to the order and the printer, and processRecord prints.
// customizeReport has to come before processRecord, which reads the tractorFeed_ it sets. Values
// go into the controls before the band that shows them is printed. The product lines arrive over
// the shared channel db::VAX(), so that statement is closed before the classifier calls.
constexpr std::string_view kAssembly = "Montaż";
constexpr std::string_view kClassifierKind = "Zlecenie_produkcyjne";
constexpr std::size_t kFirstLine = 40;
constexpr int kTextWidth = 100;
// The page footer's controls; on the tractor feed they are hidden.
constexpr std::string_view kFooterRule = "LINE_STOPKA";
constexpr std::string_view kFooterText = "GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY";
// All six are hidden on the tractor feed, and processRecord brings back just the rule and the text
// for the end of the order.
constexpr std::string_view kFooterControls[] = {kFooterRule,        kFooterText, "STRING_STRONA",
                                                "REPORTPAGENUMBER", "STRING_Z",  "CPCSPGOFPGSTR"};

// The text-mode flags of each band.
constexpr framework::TextBand kFramed{.width = kTextWidth, .first = 1, .second = 1};
constexpr framework::TextBand kHeadings{.width = kTextWidth, .first = 1, .second = {}};
constexpr framework::TextBand kLines{.width = kTextWidth, .first = 0, .second = {}};
constexpr framework::TextBand kClosing{.width = kTextWidth, .first = 2, .second = 1};

// Text that is empty or all blanks gives an empty string; the test for npos is needed because
// substr(npos) would throw. Tabs are kept.
std::string withoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A description split as the line prints it: its first 40 characters without leading blanks,
// and the rest up to its last non-blank character.
struct Description {
    std::string first;
    std::string rest;
};

Description splitDescription(const std::string& opis) {
    // The cut counts characters but the rest starts at a byte offset, so head.size() keeps a
    // multi-byte letter whole. Leading blanks are dropped after the cut and not made up for: 55
    // characters starting with 3 blanks give a first part of 37 and a rest of 15.
    const std::string head = temba::cutToCharacters(opis, kFirstLine);
    return {withoutLeadingBlanks(head), clipped(opis.substr(head.size()))};
}

class ZlecenieProdukcyjneRap final : public framework::ReportProcedure {
  public:
    ZlecenieProdukcyjneRap(std::uint8_t preview, double orderId)
        : ReportProcedure(preview), orderId_(orderId) {}

  protected:
    std::string procedureName() const override { return "ZlecenieProdukcyjne_Rap"; }
    const report::Layout& layout() const override { return zlecenieProdukcyjneLayout(); }
    // The outer join keeps an order whose warehouse has no row in MAGAZYN1; an inner join would
    // return nothing and the order would not print.
    framework::ViewSpec viewSpec() const override {
        return {
            "ZLECENIE_PRODUKCYJNE_RAP ZLERAP left outer join MAGAZYN1 MAG1 on "
            "(MAG1.ID_MAGAZYNU = ZLERAP.ID_MAGAZYNU)",
            "ZLERAP.ID_ZLECENIA", "ZLERAP.ID_ZLECENIA = " + db::sqlNumber(orderId_)};
    }
    int recordsPerTick() const override { return 1; }
    bool hidesProgressInGroupPrinting() const override { return true; }
    // The condition on ID_ZLECENIA picks a single order, so one record is the whole progress.
    std::optional<long long> progressTotal() override { return 1; }
    bool hasOutlookRoute() const override { return true; }
    // The order names nobody to write to: the Outlook route gets neither a recipient nor a
    // subject, rather than those of whatever printed before.
    std::string outlookRecipient() override { return {}; }
    std::string outlookSubject() override { return {}; }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }

    void readVariantParameters() override {
        polaDodatkowe_ = variantText(framework::kPolaDodatkoweKey);
    }

    void customizeReport(report::Report& r) override {
        // Trailing blanks are clipped so that a padded value still matches. Any other kind, an
        // empty one included, is treated as dismantling. The layout's title already speaks of
        // dismantling and its column captions of production, so either branch has something to
        // replace.
        const bool assembly = clipped(field("RODZAJ_ZLECENIA")) == kAssembly;
        if (assembly) {
            r.control("ZLECENIE").setText("Zlecenie produkcyjne montażu nr");
        } else {
            r.control("STRING_DOPRODUKCJI").setText("Do demont.");
            r.control("STRING_WYPRODUKOWANO").setText("Zdemontow.");
        }
        shadeBoxes(r, {"BOXNAGLOWKA"});
        // Kept in a field because processRecord needs the answer again when it closes the order.
        tractorFeed_ = pageFooterHidden(r.printer(), false, 1);
        if (tractorFeed_) {
            for (std::string_view use : kFooterControls) {
                r.control(use).hide();
            }
        }
        // The layout sets no title, so the procedure's name stands in unless something else has
        // given one.
        if (r.title().empty()) {
            r.setTitle(procedureName());
        }
        // Set even when the control has just been hidden, since on the tractor feed it is shown
        // again with the signature box.
        r.set(kFooterText, glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY);
    }

    void processRecord() override {
        report::Report& r = report();
        std::string header;
        framework::PODAJNAGLOWEKMAGAZYNU(
            db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble(), header);
        r.set("NAGLOWEKFIRMOWY", header);
        r.set("ZLERAP:DATA", db::amountValue(field("DATA"), db::kAsWritten).toInt64());
        r.set("ZLERAP:NUMER", field("NUMER"));
        r.set("ZLERAP:UWAGI", field("UWAGI"));
        r.set("MAG1:ID_MAGAZYNU", db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toInt64());
        r.set("MAG1:NAZWA", field("NAZWA"));
        printBand("NAGLOWEKFIRMY", kFramed);
        printBand("NAGLOWEK", kFramed);
        printBand("NAGLOWEKSTRONY", kHeadings);
        printLines();
        const double id = db::amountValue(field("ID_ZLECENIA"), db::kAsWritten).toDouble();
        vorrun::ClassifierValues values;
        vorrun::KLASYFIKATORY_INITUSE(kClassifierKind, "id_zlecenia", id, values);
        // INITUSE fills the values for this order, and RAPORT then works on the band with the
        // columns chosen in the variant. The band is printed on a result of 0 and left out
        // otherwise.
        if (vorrun::KLASYFIKATORY_RAPORT(kClassifierKind, values, r, "POLADODATKOWE",
                                         polaDodatkowe_) == 0) {
            printBand("POLADODATKOWE", kFramed);
        }
        // Unhidden just before the last band, so on the tractor feed the footer's rule and text
        // appear with the end of the order, while the page number controls stay hidden.
        if (tractorFeed_) {
            r.control(kFooterRule).unhide();
            r.control(kFooterText).unhide();
        }
        printBand("PODSUMOWANIE", kClosing);
    }

  private:
    void printLines() {
        std::int64_t lp = 0;
        if (!vorrun::EXECSQL(zlecenieLinesSql(orderId_))) {
            // The message is fetched before CLOSESQL, while the failed statement is still the
            // current one.
            const std::string error = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(error);
            return;
        }
        while (vorrun::nextRow(db::VAX())) {
            printLine(++lp);
        }
        // nextRow ends the loop at the last row and also on a failure; the error code tells the
        // two apart, so a broken read is not taken for a complete list.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            const std::string error = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(error);
            return;
        }
        vorrun::CLOSESQL();
    }

    // One line of the order: columns a.nazwa, p.jednostka, p.do_produkcji, p.przelicznik,
    // a.indeks_katalogowy, a.nazwa2, p.opis, p.wyprodukowano.
    void printLine(std::int64_t lp) {
        report::Report& r = report();
        const db::ResultChannel& row = db::VAX();
        const Decimal factor = db::amountValue(row.value(3), db::kAsWritten).rounded(6);
        Decimal ilosc = db::amountValue(row.value(2), db::kAsWritten).rounded(4);
        Decimal wyprodukowano = db::amountValue(row.value(7), db::kAsWritten).rounded(4);
        // Quantities are divided by the line's factor to get its own unit: 30 with a factor of 12
        // prints as 2.5. A factor of zero leaves them as stored and avoids the division.
        if (factor.sign() != 0) {
            ilosc = Decimal::divide(ilosc, factor, 4);
            wyprodukowano = Decimal::divide(wyprodukowano, factor, 4);
        }
        const Description opis = splitDescription(row.value(6));
        r.set("LP", lp);
        r.set("A:NAZWA", row.value(0));
        r.set("A:INDEKS_KATALOGOWY", row.value(4));
        r.set("P:JEDNOSTKA", row.value(1));
        r.set("ILOSC", ilosc);
        r.set("WYPRODUKOWANO", wyprodukowano);
        r.set("LINIAOPISU", temba::cutString(opis.first, 50));
        printBand("POZYCJE", kLines);

        std::string nazwa1 = temba::cutString(clipped(row.value(5)), 50);
        r.set("LP_PUSTY", std::string("   "));
        bool anyLine = false;
        std::string line;
        // A rest of nothing has no line at all.
        for (std::int32_t n = 1;
             !opis.rest.empty() && vorrun::POBIERZLINIE(opis.rest, line, n) != 0; ++n) {
            // The second name belongs to the first continuation line; later ones leave that column
            // empty.
            if (n > 1) {
                nazwa1.clear();
            }
            r.set("NAZWA1", nazwa1);
            r.set("LINIAOPISU1", temba::cutString(line, 50));
            printBand("POZYCJA2", kLines);
            anyLine = true;
        }
        // A product with a second name but no further description still needs a line for the name.
        // With neither, nothing follows the main line.
        if (!anyLine && !nazwa1.empty()) {
            r.set("NAZWA1", nazwa1);
            r.set("LINIAOPISU1", std::string());
            printBand("POZYCJA2", kLines);
        }
    }

    double orderId_;
    std::string polaDodatkowe_;
    // Stays false until customizeReport has asked about the printer.
    bool tractorFeed_ = false;
};

}  // namespace

// printLine reads the columns by position, 0 to 7, so their order here is fixed. The join on
// artykul drops a line whose product does not exist, and sorting by id_pozycji keeps the printed
// numbering the same from one printout to the next.
std::string zlecenieLinesSql(double orderId) {
    return "select       a.nazwa, p.jednostka, p.do_produkcji, p.przelicznik, "
           "a.indeks_katalogowy, a.nazwa2,p.opis,p.wyprodukowano from artykul a, "
           "pozycje_zlecenia p where p.id_zlecenia = " +
           db::sqlNumber(orderId) + " and   p.id_artykulu = a.id_artykulu " +
           " order by p.id_pozycji";
}

void ZlecenieProdukcyjne_Rap(std::uint8_t preview, double orderId) {
    ZlecenieProdukcyjneRap procedure(preview, orderId);
    procedure.run();
}

}  // namespace qv::warehouse_docs
