// WZ_Rap, the goods-issue note: each warehouse document of the call (one, or every one of a
// trade document) prints its header, its positions in the chosen pricing and units, its summary
// and the sections the variant asks for; the pages of all of them go to one preview, print job
// or e-mail, addressed to the contractor of the last one.

#include "warehouse_docs/wz_rap.h"

#include <algorithm>
#include <cmath>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"
#include "warehouse_docs/document_printout.h"
#include "warehouse_docs/document_steps.h"
#include "warehouse_docs/position_values.h"
#include "warehouse_docs/positions_query.h"
#include "warehouse_docs/wz_layout.h"

namespace qv::warehouse_docs {
namespace {

using report::Font;
using temba::glo;

constexpr std::string_view kTitle = "DOKUMENT WYDANIA nr ";
// When the money columns are hidden, the name column takes 2600 of the 2984 units between border 7
// (4788) and the right edge (7772), and kFrameCut takes 380 more off the frame, which leaves a
// remainder of 4.
constexpr std::int32_t kNameWidthGrowth = 2600;
constexpr std::int32_t kFrameCut = 380;
// Equals border 7 minus border 6 in kBorders, 4788 - 4328 = 460, so it has to follow any change of
// those two borders.
constexpr std::int32_t kIssuedWidth = 460;
constexpr std::int32_t kTransferMove = 626;
constexpr std::int32_t kSmallQuantityFrom = 9;  // characters of the quantity text
constexpr std::int32_t kSmallQuantityDrop = 15;

// Text right-aligned in a width (cut when longer).
std::string rightAligned(std::string_view text, std::size_t width) {
    // The cut comes first because it keeps out.size() at or below width; otherwise the unsigned
    // subtraction in the next line would wrap. "Wydano" in 8 gets two leading blanks.
    std::string out(text.substr(0, width));
    return std::string(width - out.size(), ' ') + out;
}

// The discount of the issued column: 8 wide, two decimals, a decimal comma, blanks between
// thousands, a leading minus; a value too wide for it shows as the picture shows an overflow.
std::string discountText(const Decimal& value) {
    return formatPicture(value, "@n-8_`2");
}

using position_column::Column;
using enum position_column::Column;

// Runs one printout from the variant's parameters to the signatures. The overridden steps depend
// on each other in this order: readVariantParameters fills p_, prepare turns it into query_ and
// the texts, customizeReport reshapes the layout, and processRecord prints one document with all
// of that. The members up to canSeePurchasePrices_ hold for the whole run, while the later ones
// belong to the current document and must be set anew for each, since the same object prints
// several.
class WzRap final : public DocumentPrintout {
  public:
    WzRap(std::uint8_t preview, double documentId)
        : DocumentPrintout(preview, documentId, kSalesTradeContexts) {}

  protected:
    std::string procedureName() const override { return "WZ_Rap"; }
    const report::Layout& layout() const override { return wzLayout(); }

    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& r) override;
    void processRecord() override;

  private:
    bool pricingWithoutPrices() const { return p_.Wycena == 3; }
    // Both settings are needed: Po_Pozycjach alone does not split a position by delivery. The
    // answer decides whether a row is valued by its delivery and which key printSerials looks up.
    bool perDelivery() const { return p_.Wycena == 1 && p_.Po_Pozycjach == 1; }

    // Opening of the layout.
    void widenNameColumn(report::Report& r, std::int32_t d);
    void shortenFrame(report::Report& r, std::int32_t d);
    void hideColumn(report::Report& r, std::initializer_list<std::string_view> uses, int line);
    void hideMoneyColumns(report::Report& r);
    void prepareTransfer(report::Report& r);
    void identifierOnSecondLine(report::Report& r);
    void nameWidth();

    // One document.
    void prepareDocumentLayout(report::Report& r);
    bool fillHeader();
    void printPositions();
    void printPosition(std::int32_t& lp);
    std::optional<OtherUnit> otherUnit() const;
    void printContinuation(const std::string& name, const std::string& identifier);
    void printSerials(const Decimal& quantity);
    void printClosing();

    // Reads the current row of the positions query, so it is valid only inside the loop of
    // printPositions. Queries made while a row is being printed must not use this channel.
    std::string row(Column column) const { return db::VAX2().value(column); }

    WzVariant p_;
    PositionsQuery query_;
    std::string opisWyceny_;
    std::int32_t godzina_ = 0;
    // Characters in one line of the article's name, as worked out by nameWidth; the name and the
    // texts below it are wrapped by it.
    std::int32_t nameWidth_ = 30;
    // Stays empty unless the document has a target warehouse; fillHeader takes a filled text as
    // the sign to print it in place of the contractor's name.
    std::string targetWarehouse_;
    // Turns true at the first long quantity and is not set back, because the sum cells have then
    // been moved for good.
    bool smallQuantities_ = false;
    bool canSeePurchasePrices_ = true;

    // The document being printed.
    bool correction_ = false;
    std::string title_;
    // Rows printed for the current document, compared in printClosing with the number of positions
    // stored in the database.
    std::int32_t printedRows_ = 0;
    // Tells printClosing that the positions query broke off, so that the comparison of counts is
    // left out.
    bool positionsFailed_ = false;
    Decimal totalQuantity_;
    Decimal totalStock_;
    Decimal totalNet_;
    Decimal totalGross_;
};

void WzRap::readVariantParameters() {
    readDocumentVariant(WZOwnKeys, p_);
}

void WzRap::prepare() {
    // An empty choice falls back to the order of adding, so that sortColumn below gets a named
    // order.
    if (blank(p_.Sortowanie)) {
        p_.Sortowanie = "wg porządku dodawania";
    }
    query_.sort = sortColumn(p_.Sortowanie);
    query_.indywidualnyKontrahenta = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    query_.drukujIndeks = p_.DrukujIndeks;
    query_.drukujPkwSww = p_.DrukujPKW_SWW;
    query_.sprzedazZakup = 0;
    // The code is limited to 3 so that the cast stays within the known pricings. A code such as 5
    // passes here as 3, and the branch below then replaces the result with the sales price
    // fragments, without the variant's delivery option or price id.
    query_.pricing = pricingFragments(static_cast<Wycena>(std::min<std::uint8_t>(p_.Wycena, 3)),
                                      p_.Po_Pozycjach == 1, p_.IdCeny);
    if (p_.Wycena > 3) {
        query_.pricing = pricingFragments(Wycena::Sprzedaz, false, 0);
    }
    // Has to follow the choice of pricing, because the description is taken from the fragments
    // finally chosen.
    opisWyceny_ = p_.DrukujOpisWyceny == 1
                      ? temba::cutString("Wydrukowano w cenach: " + query_.pricing.text, 100)
                      : std::string();
    // The clock is read once, so all documents of the run show the same hour.
    godzina_ = clockNow();
    // The query yields "1" only when the trade document exists with trybrejestracji 3, an advance
    // invoice by the warning's wording. The run then ends before anything is laid out.
    if (tradeDocument() &&
        vorrun::FUNCSQL("select 1 from dokument_handlowy where id_dokumentu_handlowego=" +
                        db::sqlNumber(documentId()) + " and trybrejestracji=3") == "1") {
        vorrun::MSG_OSTRZEZENIE("Do faktury zaliczkowej nie można drukować dokumentu WZ!");
        endRun(temba::RequestCancelled);
    }
    temba::fetchFirma(glo().ID_FIRMY);
}

// The name column grows by d; what lies right of it, money columns apart, moves right by d.
void WzRap::widenNameColumn(report::Report& r, std::int32_t d) {
    // Measured before the name cells grow. Taken afterwards, the edge would lie d further right,
    // and columns starting closer than that to the old edge would stay behind under the name.
    const std::int32_t nameRight = r.control("TOWAR").x() + r.control("TOWAR").width();
    // The 2 extra units put a rule standing exactly on border 7 (4788) below the limit of 4790, so
    // it moves along with the columns on its left.
    const std::int32_t moneyLeft = kBorders[7] + 2;
    for (std::string_view use : {"NAGLOWEKNAZWY", "TOWAR", "LINIAOPISU", "LINIALOKALIZACJI"}) {
        report::ControlRef control = r.control(use);
        control.setWidth(control.width() + d);
    }
    for (std::string_view band :
         {"NAGLOWEKSTRONY", "POZYCJE", "POZYCJA2", "POZYCJA3", "PODSUMOWANIE"}) {
        for (report::ControlRef control : r.band(band).controls()) {
            // A line counts as vertical when its width is 0. Horizontal rules and boxes span
            // several columns, so they keep their place and only shortenFrame changes them.
            const bool vertical =
                control.kind() != report::ControlKind::Line || control.width() == 0;
            if (control.kind() != report::ControlKind::Box && vertical &&
                control.x() >= nameRight && control.x() < moneyLeft) {
                control.setX(control.x() + d);
            }
        }
    }
}

// The frame of the table narrows by d.
void WzRap::shortenFrame(report::Report& r, std::int32_t d) {
    for (std::string_view use :
         {"BOXKOLUMNY", "BOXSUMA", "LINEPOZYCJI", "LINE_LOKGORA", "LINE_LOKDOL"}) {
        report::ControlRef control = r.control(use);
        control.setWidth(control.width() - d);
    }
    // This line is moved and not narrowed: it marks the end of the frame, so it follows the right
    // edge that the loop has just pulled in by d.
    report::ControlRef closing = r.control("LINE_LOKKONIEC");
    closing.setX(closing.x() - d);
}

// Hides controls and the rule at column border `line` of every table band.
void WzRap::hideColumn(report::Report& r, std::initializer_list<std::string_view> uses, int line) {
    for (std::string_view use : uses) {
        r.control(use).hide();
    }
    if (line >= 0) {
        for (char band : {'H', 'P', 'D', 'L'}) {
            r.control("LINE_" + std::string(1, band) + std::to_string(line)).hide();
        }
    }
}

// Headings, currency labels, cells and sums go together with rules 8 to 12. Rule 7 stays, because
// it closes the issued column, and widenNameColumn moves it afterwards.
void WzRap::hideMoneyColumns(report::Report& r) {
    hideColumn(
        r,
        {"STRING_ST", "STRING_PROC", "STRING_CENANETTO", "STRING_PLN1", "STRING_WARNETTO",
         "STRING_PLN2", "STRING_CENABRUTTO", "STRING_PLN3", "STRING_WARBRUTTO", "STRING_PLN4",
         "KOD_VAT", "CENA_NETTO", "WAR_NETTO", "CENA_BRUTTO", "WAR_BRUTTO", "NETTO", "BRUTTO"},
        -1);
    for (int line = 8; line <= 12; ++line) {
        hideColumn(r, {}, line);
    }
}

// Turns the note into a transfer between warehouses. The invoice number and the address are
// hidden, the warehouse and remarks lines move up into the freed room, and the header band shrinks
// by the same 626 units so that no gap remains above the table.
void WzRap::prepareTransfer(report::Report& r) {
    hideColumn(r,
               {"STRING_NRFAKTURY", "DOKHRAP:NUMER", "ADRESODBIORCY", "ADRESODBIORCYCD",
                "IDKLIENTASTRING"},
               -1);
    // On a transfer this field shows the target warehouse, which fillHeader writes over the
    // contractor's name.
    r.control("KON:NAZWA_PELNA").setHeight(208);
    for (std::string_view use : {"STRING_MAGAZYN", "MAG_OPIS", "STRING_UWAGI", "DOKMRAP:UWAGI"}) {
        report::ControlRef control = r.control(use);
        control.setY(control.y() - kTransferMove);
    }
    report::BandRef header = r.band("NAGLOWEK");
    header.setHeight(header.height() - kTransferMove);
    // fillHeader passes this title on with each document's own title.
    r.setTitle("Dokument MW");
}

// Drops the identifier column with rule 2 and lets identifierUnderName set up the place below the
// name. With DrukujPKW_SWW 4 the width also includes the symbol column, which customizeReport has
// already given to the name.
void WzRap::identifierOnSecondLine(report::Report& r) {
    hideColumn(r, {"INDEKS"}, 2);
    const std::int32_t symbolWidth = r.control("STRING_SYMBOL").width();
    const std::int32_t w = kNameWidthGrowth + (p_.DrukujPKW_SWW == 4 ? symbolWidth : 0);
    report::ControlRef identifier = identifierUnderName(r, w);
    // Code 3 prints no identifier at all, so the text is emptied; printContinuation leaves the
    // line out under the same condition.
    if (p_.DrukujIndeks == 3) {
        identifier.setText("");
    }
}

// Later tests overrule earlier ones, so their order matters. Outside text mode the result is 35
// with the identifier on its own line, else 40 for DrukujIndeks 3, else 25, whatever the pricing.
// In text mode it is 40 for DrukujIndeks 3, else 50 without prices, else the variant's own length
// or 29 or 21. The 8 for a missing symbol column comes on top of any of them: 25 becomes 33.
void WzRap::nameWidth() {
    if (pricingWithoutPrices()) {
        nameWidth_ = 50;
    } else {
        nameWidth_ = 30;
        if (textMode()) {
            nameWidth_ =
                p_.DlugoscNazwyTxt != 0 ? p_.DlugoscNazwyTxt : (p_.DrukujPKW_SWW == 4 ? 29 : 21);
        }
    }
    if (p_.DrukujIndeks == 3) {
        nameWidth_ = 40;
    }
    if (!textMode()) {
        if (p_.Identw2Linii == 1) {
            nameWidth_ = 35;
        } else if (p_.DrukujIndeks != 3) {
            nameWidth_ = 25;
        }
    }
    if (p_.DrukujPKW_SWW == 4) {
        nameWidth_ += 8;
    }
}

void WzRap::customizeReport(report::Report& r) {
    constexpr std::string_view kFilled[] = {"BOXKOLUMNY", "BOXSUMA", "BOXSPECILOSC",
                                            "BOXSPECILOSCSUMA", "BOXKODY"};
    shadeBoxes(r, kFilled);
    p_.MarginesGorny = std::max<std::int32_t>(0, p_.MarginesGorny);
    // A target warehouse other than 0 marks a transfer. Its text is fetched here once, and the
    // same value decides further down whether prepareTransfer runs.
    const double target =
        db::amountValue(field("ID_MAGAZYNU_DOCELOWEGO"), db::kAsWritten).toDouble();
    if (target != 0) {
        targetWarehouse_ =
            "Magazyn docelowy: " +
            vorrun::FUNCSQL("select symbol+' ( '+nazwa+' )' from magazyn where id_magazynu = " +
                            db::sqlNumber(target));
    }
    if (fastMode()) {
        // The fast printout starts at the top of the paper: the footer moves up instead.
        report::BandRef footer = r.band("STOPKA");
        // Millimetres become thousandths of an inch, and the fraction is dropped: a margin of 10
        // gives 10 * 1000 / 25.4 = 393.
        const std::int32_t offset = static_cast<std::int32_t>(p_.MarginesGorny * 1000 / 25.4);
        footer.setY(footer.y() - offset);
        setMargins(r, 0, p_.MarginesBoczny);
    } else {
        setMargins(r, p_.MarginesGorny, p_.MarginesBoczny);
    }
    showLogo(r, p_.Logo, "IMAGE1");
    if (p_.DrukujGodzine == 1) {
        r.control("STRING_GODZINA").unhide();
        r.control("GODZINA").unhide();
    }
    if (footerHidden(r)) {
        r.band("STOPKA").hide();
    }
    nameWidth();
    // The name takes over most of the money columns' room and the frame gives up the rest, so the
    // two measures must be changed together.
    if (pricingWithoutPrices()) {
        hideMoneyColumns(r);
        widenNameColumn(r, kNameWidthGrowth);
        shortenFrame(r, kFrameCut);
    }
    const std::string symbol = clipped(field("SYGNATURA"));
    canSeePurchasePrices_ =
        vorrun::POBIERZUPRAWNIENIE(
            "ArtykCenOZ", static_cast<std::int32_t>(
                              db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble())) ==
        1;
    // A note with the signature WZ and the mark Z is treated like an MW document in the test
    // below, where its own prices count as purchase prices.
    const bool purchaseMarked = symbol == "WZ" && clipped(field("ZNACZNIK")) == "Z";
    // Without the right for this warehouse the amounts are hidden when the pricing is 1, or when
    // it is 0 and the document's own prices count as purchase prices. Only cells and totals go;
    // headings and rules stay, so no column has to move.
    if (!canSeePurchasePrices_ &&
        (p_.Wycena == 1 || (p_.Wycena == 0 && (symbol == "MW" || purchaseMarked)))) {
        hideColumn(r, {"CENA_NETTO", "CENA_BRUTTO", "WAR_NETTO", "WAR_BRUTTO", "NETTO", "BRUTTO"},
                   -1);
    }
    if (clipped(field("NAZWA_TYPU")) == "Sprzedaż usług") {
        hideColumn(r, {"STRING_MAGAZYN", "MAG_OPIS"}, -1);
    }
    if (target != 0) {
        prepareTransfer(r);
    }
    // Each text is padded on the left to 20 characters, which right-aligns the heading in text
    // mode. A new entry needs the same length, and the same position in both arrays.
    static constexpr std::string_view kIdentifierText[] = {
        "       Nr katalogowy", "         Nr handlowy", "        Kod kreskowy"};
    static constexpr std::string_view kIdentifierGraphic[] = {"Nr katalogowy", "Nr handlowy",
                                                              "Kod kreskowy"};
    // The arrays have three entries, so code 3, no identifier, must not reach them.
    if (p_.DrukujIndeks <= 2) {
        r.control("NAGLOWEKINDEKSU")
            .setText(std::string(textMode() ? kIdentifierText[p_.DrukujIndeks]
                                            : kIdentifierGraphic[p_.DrukujIndeks]));
    }
    // The name grows straight into the room of the symbol column beside it. Nothing further right
    // has to move, which is why widenNameColumn is not used here.
    if (p_.DrukujPKW_SWW >= 4) {
        const std::int32_t symbolWidth = r.control("STRING_SYMBOL").width();
        hideColumn(r, {"STRING_SYMBOL", "NAGLOWEKSYMBOLU", "SYMBOL"}, 3);
        for (std::string_view use : {"NAGLOWEKNAZWY", "TOWAR", "LINIAOPISU", "LINIALOKALIZACJI"}) {
            report::ControlRef control = r.control(use);
            control.setWidth(control.width() + symbolWidth);
        }
    } else {
        static constexpr std::string_view kSymbols[] = {"sww/ku", "pkwiu", "kod cn", "kod plu"};
        r.control("NAGLOWEKSYMBOLU").setText(std::string(kSymbols[p_.DrukujPKW_SWW]));
    }
    if (p_.DrukujIndeks == 2) {
        Font font = r.control("INDEKS").font();
        font.points = 7;
        r.control("INDEKS").setFont(font);
    }
    // Code 3 takes the same path although it prints no identifier, because the identifier column
    // has to disappear in that case too.
    if (p_.Identw2Linii == 1 || p_.DrukujIndeks == 3) {
        identifierOnSecondLine(r);
    }
    // The freed 460 units need a new owner. With prices the name column grows, and the columns
    // between it and the issued one move right, so that border 6 goes from 4328 to 4788, where the
    // money columns begin. Without prices nothing follows on the right, so the frame is shortened
    // instead, on top of the 380 already cut.
    if (p_.DrukujWydano == 0) {
        hideColumn(r, {"NAGLOWEKWYDANO", "WYDANO", "SUMA_WYDANO"}, 7);
        if (pricingWithoutPrices()) {
            shortenFrame(r, kIssuedWidth);
        } else {
            widenNameColumn(r, kIssuedWidth);
        }
    } else if (p_.DrukujWydano == 3) {
        r.control("NAGLOWEKWYDANO").setText("Rabat");
    } else if (p_.DrukujWydano == 4) {
        r.control("NAGLOWEKWYDANO").setText("Stan");
    }
    r.set("TEKSTSTOPKI", app::outputState().TekstStopkiWydruku.str());
    r.set("GODZINA", static_cast<std::int64_t>(godzina_));
}

// Before each document's header bands.
void WzRap::prepareDocumentLayout(report::Report& r) {
    convertOnce(r, {FastFlavour::A, "BOXNAGLOWEK", "BOXKOLUMNY", "LINE_STOPKA"});
    // Hides the invoice label when a trade document is linked but its number is blank, as the
    // label would stand there without a value.
    const bool withoutNumber =
        db::amountValue(field("ID_DOKUMENTU_HANDLOWEGO"), db::kAsWritten).toDouble() > 0 &&
        blank(field("NUMER_HANDLOWEGO"));
    if (withoutNumber) {
        r.control("STRING_NRFAKTURY").hide();
    }
    if (textMode()) {
        r.control("STRING_SYMBOL").setText("        Symbol");
        r.control("STRING_ZADYSPO").setText("Zadyspo-");
        r.control("NAGLOWEKWYDANO").setText(rightAligned("Wydano", 8));
        if (pricingWithoutPrices()) {
            if (p_.Identw2Linii == 1) {
                r.control("NAGLOWEKNAZWY")
                    .setText("                             Nazwa artykułu/usługi");
            } else {
                report::ControlRef identifier = r.control("NAGLOWEKINDEKSU");
                const std::string text = identifier.text();
                // This method runs for every document on the same controls, so the test keeps the
                // blanks from piling up. A heading with 7 leading blanks gets 9 more for the first
                // document, and its 16 then pass the test for the next.
                if (!text.starts_with("         ")) {
                    identifier.setText("         " + text);
                }
                r.control("NAGLOWEKNAZWY")
                    .setText("                         Nazwa artykułu/usługi");
            }
        } else {
            r.control("NAGLOWEKNAZWY")
                .setText(rightAligned("Nazwa artykułu", static_cast<std::size_t>(nameWidth_)));
        }
    }
    if (p_.PozycjeRozdzielajLinia == 0) {
        r.control("LINEPOZYCJI").hide();
    }
}

// Steps 1 to 6 of a document: false when the contractor could not be read.
bool WzRap::fillHeader() {
    report::Report& r = report();
    const double contractor = db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble();
    const std::int32_t date =
        static_cast<std::int32_t>(db::amountValue(field("DATA"), db::kAsWritten).toDouble());
    // Without a contractor the shared buffer is cleared, or the note would show the name and
    // address left there by the document before.
    if (contractor == 0) {
        temba::kontrahent() = temba::KONTRAHENT{};
    } else if (framework::PodajAdresKontrahenta(date, contractor) == 1) {
        return false;
    }
    const temba::KONTRAHENT& kon = temba::kontrahent();
    r.set("KON:NAZWA_PELNA", kon.NAZWA_PELNA);
    r.set("ADRESODBIORCY", kon.ULICA_LOKAL);
    r.set("ADRESODBIORCYCD", kon.KOD_POCZTOWY + " " + kon.MIEJSCOWOSC);
    r.set("IDKLIENTASTRING",
          p_.DrukujIdKlienta == 1 ? "Nr kontrahenta: " + db::sqlNumber(contractor) : std::string());
    r.set("MAG_OPIS",
          clipped(field("SYMBOL_MAGAZYNU")) + " ( " + clipped(field("NAZWA_MAGAZYNU")) + " )");
    // Must follow the setting of the contractor's name above, since it overwrites the same field.
    if (!targetWarehouse_.empty()) {
        r.set("KON:NAZWA_PELNA", targetWarehouse_);
    }
    const std::string numer = clipped(field("NUMER"));
    title_ = temba::cutString(std::string(kTitle) + numer, 100);
    std::string header;
    framework::PODAJNAGLOWEKMAGAZYNU(
        db::amountValue(field("ID_MAGAZYNU"), db::kAsWritten).toDouble(), header);
    r.set("NAGLOWEKFIRMOWY", header);
    glo().NUMERSTOPKI = temba::cutString(numer, 20);
    r.set("DOKMRAP:DATA", static_cast<std::int64_t>(date));
    r.set("DOKMRAP:NUMER", numer);
    r.set("DOKHRAP:NUMER", clipped(field("NUMER_HANDLOWEGO")));
    // The remarks and their label depend on the same setting, so that no lone "Uwagi:" is printed.
    r.set("DOKMRAP:UWAGI", p_.DrukujUwagi == 1 ? temba::cutString(field("UWAGI"), 1000) : "");
    r.control("STRING_UWAGI").setText(p_.DrukujUwagi == 1 ? "Uwagi:" : "");
    const double corrected =
        db::amountValue(field("ID_DOK_ORYGINALNEGO"), db::kAsWritten).toDouble();
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    // Set back for each document, because a correction printed earlier in the run would otherwise
    // still count.
    correction_ = false;
    std::string correctedNumber;
    // A document is a correction when its original is another document. An id of 0 or its own id
    // means it is an original itself.
    if (corrected != own && corrected != 0) {
        correctedNumber = clipped(temba::cutString(
            vorrun::FUNCSQL("select numer from dokument_magazynowy where id_dok_magazynowego=" +
                            db::sqlNumber(corrected)),
            30));
        // Only an original whose number can be read makes this a correction. The title then leads
        // with the original: number 15 corrected by 18 gives "DOKUMENT WYDANIA nr 15 (18)".
        if (!correctedNumber.empty()) {
            correction_ = true;
            title_ =
                temba::cutString(std::string(kTitle) + correctedNumber + " (" + numer + ")", 100);
        }
    }
    r.set("NAGLOWEKDOKUMENTU", title_);
    setDocumentTitle(r.title(), title_);
    // Has to come before the first band, since it hides controls and changes their texts.
    prepareDocumentLayout(r);
    printBand("NAGLOWEKFIRMY", heading());
    printBand("NAGLOWEK", heading());
    // The money totals start from zero here and the quantity totals in printPositions;
    // printPosition adds to both.
    totalNet_ = Decimal(0).rounded(2);
    totalGross_ = Decimal(0).rounded(2);
    const double trade =
        db::amountValue(field("ID_DOKUMENTU_HANDLOWEGO"), db::kAsWritten).toDouble();
    if (trade > 0) {
        printAdvanceInvoices(trade);
    }
    // The same setting places the classifiers: 0 prints them here, ahead of the table, and 1
    // leaves them to printClosing.
    if (p_.PrzedPoPozycjach == 0) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    if (correction_) {
        printCorrectionList(
            "Wydruk dotyczy dokumentu wydania " + correctedNumber + " po korektach: ", corrected,
            own);
    }
    // The column headings come last, so that the advance invoices, classifiers and correction list
    // stand between the header and the table.
    printBand("NAGLOWEKSTRONY", heading());
    return true;
}

// The steps share state: fillHeader sets title_ and correction_ and clears the money totals,
// printPositions adds up the rows, and printClosing prints the sums. The title is handed over at
// the end, when it is final.
void WzRap::processRecord() {
    startDocument();
    if (!fillHeader()) {
        endRun(temba::RequestCancelled);
    }
    printPositions();
    printClosing();
    documentPrinted(db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(), title_);
}

void WzRap::printPositions() {
    printedRows_ = 0;
    totalQuantity_ = Decimal(0).rounded(4);
    totalStock_ = Decimal(0).rounded(4);
    positionsFailed_ = false;
    const std::string sql = positionsSql(
        query_, db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_KONTRAHENTA"), db::kAsWritten).toDouble(),
        db::amountValue(field("ID_GRUPY_KONTRAHENTA"), db::kAsWritten).toDouble());
    // The flag is set before stopOnFailure in both failure branches, so it is in place whatever
    // runs next.
    if (!vorrun::ESQL2(sql)) {
        positionsFailed_ = true;
        stopOnFailure(vorrun::FILEERRORMSG());
        return;
    }
    std::int32_t lp = 0;
    while (vorrun::nextRow(db::VAX2())) {
        printPosition(lp);
    }
    // The loop ends in the same way after the last row and after an error, so the error code has
    // to tell the two apart. The message is copied before the query is closed, so that closing
    // cannot change it.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        positionsFailed_ = true;
        const std::string error = vorrun::FILEERRORMSG();
        vorrun::CLOSESQL2();
        stopOnFailure(error);
        return;
    }
    vorrun::CLOSESQL2();
}

// Gives the unit to print in place of the row's own. Code 1 takes the unit of kIdJednostki with a
// factor of 0, code 2 the one of kIdJednostkiSprz with the factor stored for it. Any other code,
// or no row found for code 2, gives no unit.
std::optional<OtherUnit> WzRap::otherUnit() const {
    if (p_.Jednostki == 1) {
        const std::string skrot = vorrun::FUNCSQL(
            "select skrot from jednostka where id_jednostki=" +
            db::sqlNumber(db::amountValue(row(kIdJednostki), db::kAsWritten).toDouble()));
        return OtherUnit{skrot, Decimal(0)};
    }
    if (p_.Jednostki == 2) {
        std::optional<OtherUnit> unit;
        // Uses the channel of EXECSQL and VAX, because the positions are still open on VAX2 and
        // the loop in printPositions goes on reading there.
        if (vorrun::EXECSQL(
                "select skrot,przelicznik from jednostka where id_jednostki=" +
                db::sqlNumber(db::amountValue(row(kIdJednostkiSprz), db::kAsWritten).toDouble())) &&
            vorrun::nextRow(db::VAX())) {
            unit =
                OtherUnit{db::VAX().value(0), db::amountValue(db::VAX().value(1), db::kAsWritten)};
        }
        vorrun::CLOSESQL();
        return unit;
    }
    return std::nullopt;
}

// Turns the current row into a PositionRow, lets valuePosition work out quantity, prices and
// values, adds these to the totals and prints the row with its further lines. lp belongs to the
// caller and grows by one per row.
void WzRap::printPosition(std::int32_t& lp) {
    report::Report& r = report();
    PositionRow position;
    position.cena1 = db::amountValue(row(kCena1), db::kAsWritten);
    position.cena2 = db::amountValue(row(kCena2), db::kAsWritten);
    position.ilosc = db::amountValue(row(kIlosc), db::kAsWritten);
    position.przelicznik = db::amountValue(row(kPrzelicznik), db::kAsWritten);
    position.rabat = db::amountValue(row(kRabat), db::kAsWritten);
    position.rabat2 = db::amountValue(row(kRabat2), db::kAsWritten);
    position.kodVat = clipped(row(kKodVat));
    position.rodzajPozycji = clipped(row(kRodzajPozycji));
    position.waga = db::amountValue(row(kWaga), db::kAsWritten);
    // Only a row with a receipt gets delivery data. A row without one leaves dostawa empty, even
    // when the printout goes by deliveries.
    if (perDelivery() && !blank(row(kDostawaPrzyjecie))) {
        position.dostawa = PositionRow::Delivery{
            db::amountValue(row(kDostawaIlosc), db::kAsWritten),
            db::amountValue(row(kDostawaCena), db::kAsWritten),
            db::amountValue(row(kDostawaCenaBrutto), db::kAsWritten), clipped(row(kDostawaKodVat)),
            clipped(row(kTrybDostawy)) == "Brutto"};
    }
    ValuationRules rules;
    rules.wycena = static_cast<Wycena>(std::min<std::uint8_t>(p_.Wycena, 3));
    rules.poPozycjach = p_.Po_Pozycjach == 1;
    rules.jednostki = static_cast<Jednostki>(std::min<std::uint8_t>(p_.Jednostki, 2));
    rules.dokumentBrutto = clipped(field("TRYB_CEN")) == "Brutto";
    const std::string symbol = clipped(field("SYGNATURA"));
    rules.symbol = symbol;
    ++lp;
    ++printedRows_;
    const PositionValues v = valuePosition(rules, position, otherUnit(), obliczVat());
    const std::string identifier = clipped(row(kIndeks));
    std::string name = clipped(row(kNazwa));
    addWeight(lp, identifier, name, row(kJedWagi), v.waga);
    totalQuantity_ += v.ilosc;
    const std::string quantity = quantityText(v.ilosc);
    std::string issued;
    // The issued column serves three purposes: 2 repeats the quantity, 3 shows both discounts
    // combined, 4 the free stock. Other codes leave the cell empty. printClosing has a sum for 2
    // and 4 only, as discounts do not add up.
    switch (p_.DrukujWydano) {
        case 2:
            issued = quantity;
            break;
        case 3:
            issued = discountText(combinedDiscount(position.rabat, position.rabat2));
            break;
        case 4: {
            // Rounded before it is both printed and added, so the sum is made of the same values
            // as the lines.
            const Decimal stock = db::amountValue(row(kWolnyStan), db::kAsWritten).rounded(4);
            issued = quantityText(stock);
            totalStock_ += stock;
            break;
        }
        default:
            break;
    }
    totalNet_ += v.wartoscNetto;
    totalGross_ += v.wartoscBrutto;
    // A long quantity prints small, and from then on the sums too.
    const bool longText = clipped(quantity).size() >= kSmallQuantityFrom;
    // The two cells are reused for every row, so size and height are set both ways: nine
    // characters give 6 points at y = 25, eight give 8 points at y = 10. Without the way back, all
    // rows after a long one would stay small.
    if (!textMode()) {
        for (std::string_view use : {"ILOSC2", "WYDANO"}) {
            report::ControlRef cell = r.control(use);
            Font font = cell.font();
            font.points = longText ? 6 : 8;
            cell.setFont(font);
            cell.setY(kQuantityY + (longText ? kSmallQuantityDrop : 0));
        }
        // The sum cells move relative to where they are, so this may happen only once; otherwise
        // each long quantity would push them another 15 units down.
        if (longText && !smallQuantities_) {
            smallQuantities_ = true;
            for (std::string_view use : {"CSUMA_ILOSCI", "SUMA_WYDANO"}) {
                report::ControlRef cell = r.control(use);
                Font font = cell.font();
                font.points = 6;
                cell.setFont(font);
                cell.setY(cell.y() + kSmallQuantityDrop);
            }
        }
    }
    // line goes in as 1 and is read again after the split: anything but 0 means that the name has
    // more text than fits in the first line.
    std::int32_t line = 1;
    const std::string first = vorrun::PODZIELLINIE(name, line, nameWidth_);
    addKol(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble(), name, identifier);
    r.set("LP", static_cast<std::int64_t>(lp));
    r.set("INDEKS", identifier);
    r.set("TOWAR", temba::cutString(first, 50));
    r.set("SYMBOL", clipped(row(kSymbol)));
    // The unit chosen by the variant wins; without one the row's own unit is printed.
    r.set("JEDNOSTKA", v.jednostka.value_or(clipped(row(kJednostka))));
    r.set("ILOSC2", quantity);
    r.set("WYDANO", temba::cutString(issued, 10));
    r.set("KOD_VAT", v.kodVat);
    r.set("CENA_NETTO", v.cenaNetto);
    r.set("CENA_BRUTTO", v.cenaBrutto);
    r.set("WAR_NETTO", v.wartoscNetto);
    r.set("WAR_BRUTTO", v.wartoscBrutto);
    printBand("POZYCJE", body());
    // Prints the rest of the name below the row. The first line already stands in the row, hence
    // false here, while printContinuation passes true for texts of which nothing has been printed.
    if (line != 0) {
        printWrapped(name, nameWidth_, false);
    }
    printContinuation(name, identifier);
    printSerials(v.ilosc);
    ruleBetweenPositions(p_.PozycjeRozdzielajLinia == 1, lp < positionCount());
}

// Prints what belongs below the row, in this order: second name, identifier, description,
// location. Each line has its own setting and is left out when its text is blank, except the
// identifier, which depends on the settings alone.
void WzRap::printContinuation(const std::string&, const std::string& identifier) {
    const std::string nazwa2 = p_.NieDrukujNazwyCD == 1 ? std::string() : row(kNazwa2);
    if (!blank(nazwa2)) {
        printWrapped(clipped(nazwa2), nameWidth_, true);
    }
    if (p_.Identw2Linii == 1 && p_.DrukujIndeks != 3) {
        printLine("POZYCJA2", identifier);
    }
    // The row's value only tells whether there is a description. The printed text is read from the
    // position by its own query and cut to 1000 characters.
    if (!blank(row(kOpis)) && p_.DrukujOpisPozycji == 1) {
        const std::string opis = temba::cutString(
            vorrun::FUNCSQL(
                "select opis from pozycja_dokumentu_magazynowego where "
                "id_poz_dok_mag=" +
                db::sqlNumber(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble())),
            1000);
        printWrapped(clipped(opis), nameWidth_, true);
    }
    if (!blank(row(kLokalizacja)) && p_.Lokalizacja == 1) {
        const std::string prefix = textMode() && p_.Identw2Linii == 1 ? "Lok:" : "";
        report().set("LINIALOKALIZACJI", prefix + clipped(row(kLokalizacja)));
        printBand("POZYCJA3", body());
    }
}

void WzRap::printSerials(const Decimal& quantity) {
    if (p_.NrSeriiDataWaznosci != 1) {
        return;
    }
    // The function takes a position id and a receipt id, one of which is 0: printing by deliveries
    // passes the receipt as the second argument, otherwise the position goes in as the first.
    const std::string sql =
        perDelivery()
            ? "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (0," +
                  db::sqlNumber(
                      db::amountValue(row(kDostawaPrzyjecie), db::kAsWritten).toDouble()) +
                  ")"
            : "select * from  dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (" +
                  db::sqlNumber(db::amountValue(row(kIdPozycji), db::kAsWritten).toDouble()) +
                  ",0)";
    // The amount is set just for this line and cleared afterwards, because POZYCJA2 also prints
    // other lines, such as the identifier, which would otherwise show the last lot's amount.
    const auto printLot = [&](const std::string& serial, std::int64_t expiry,
                              const std::string& amount) {
        report().set("DOSTAWA_ILOSC", temba::cutString(amount, 6));
        printLine("POZYCJA2", "S:" + clipped(serial) + " D:" +
                                  (expiry > 0 ? formatPicture(expiry, "d17") : std::string()));
        report().set("DOSTAWA_ILOSC", std::string());
    };
    bool any = false;
    if (vorrun::EXECSQL(sql)) {
        while (vorrun::nextRow(db::VAX())) {
            any = true;
            // With pricing 1 the quantity already printed for the row is shown for the lot;
            // otherwise each lot brings its own amount in the third column.
            const std::string amount =
                p_.Wycena == 1
                    ? quantityText(quantity)
                    : quantityText(db::amountValue(db::VAX().value(2), db::kAsWritten).rounded(4));
            printLot(db::VAX().value(0),
                     static_cast<std::int64_t>(
                         db::amountValue(db::VAX().value(1), db::kAsWritten).toDouble()),
                     amount);
        }
        vorrun::CLOSESQL();
    }
    const std::string serial = clipped(row(kNrSerii));
    const std::int64_t expiry =
        static_cast<std::int64_t>(db::amountValue(row(kDataWaznosci), db::kAsWritten).toDouble());
    // The row's own serial number and expiry date are used only when the query returned no lot, so
    // that a lot is not printed twice. One of the two is enough, and a missing date leaves the
    // part after "D:" empty.
    if (!any && (!serial.empty() || expiry > 0)) {
        printLot(serial, expiry,
                 quantityText(db::amountValue(row(kIlosc), db::kAsWritten).rounded(4)));
    }
}

void WzRap::printClosing() {
    report::Report& r = report();
    const double own = db::amountValue(field("ID_DOK_MAGAZYNOWEGO"), db::kAsWritten).toDouble();
    // Guards against an incomplete note: the rows printed must equal the positions stored. With
    // Po_Pozycjach 1 a row can stand for a delivery, so the counts need not match, and after a
    // failed query the difference is known already.
    if (p_.Po_Pozycjach != 1 && !positionsFailed_) {
        const std::int32_t stored = static_cast<std::int32_t>(
            db::amountValue(
                vorrun::FUNCSQL(
                    "select count(*) from pozycja_dokumentu_magazynowego with (nolock) where "
                    "id_dok_magazynowego=" +
                    db::sqlNumber(own)),
                db::kAsWritten)
                .toDouble());
        if (stored != printedRows_) {
            vorrun::MSG_OSTRZEZENIE(
                "Wydrukowano inną ilość pozycji niż posiada dokument magazynowy.|Proszę ponowić "
                "wydruk lub skontaktować się z administratorem.");
            endRun(temba::RequestCancelled);
        }
    }
    r.set("CSUMA_ILOSCI", quantityText(totalQuantity_));
    r.set("DANEPRACOWNIKA", p_.DrukujPracownika == 1
                                ? temba::cutString(clipped(field("IMIE_PRACOWNIKA")) + " " +
                                                       clipped(field("NAZWISKO_PRACOWNIKA")),
                                                   50)
                                : std::string());
    // With pricing 0 the totals stored with the document replace the sums of the rows, so the note
    // agrees with the document even if rounded rows add up differently. A correction keeps the
    // sums of its rows.
    if (p_.Wycena == 0 && !correction_) {
        totalNet_ = db::amountValue(field("WARTOSC_NETTO"), db::kAsWritten).rounded(2);
        totalGross_ = db::amountValue(field("WARTOSC_BRUTTO"), db::kAsWritten).rounded(2);
    }
    // The totals are printed without a sign, so a negative sum shows as its positive amount.
    r.set("NETTO", totalNet_.abs());
    r.set("BRUTTO", totalGross_.abs());
    r.set("SUMA_WYDANO", p_.DrukujWydano == 2   ? quantityText(totalQuantity_)
                         : p_.DrukujWydano == 4 ? quantityText(totalStock_)
                                                : std::string());
    printBand("PODSUMOWANIE", body());
    if (p_.DrukujVat == 1) {
        printVatTable("select * from dbo.QF_Func_PodajTabVatuMag(" + db::sqlNumber(own) + ",'" +
                      clipped(field("TRYB_CEN")) + "')");
    }
    printOrderNumbers(p_.DrukujSpecZamKli, own);
    if (p_.DrukujSpecIlosci == 1) {
        printQuantityList(own);
    }
    printWeights(p_.DrukujWage, "Waga razem: ", false);
    if (p_.DrukujKodyEgz == 1) {
        printSerialCodes("Specyfikacja wydanych egzemplarzy");
    }
    // The counterpart of the test in fillHeader; with 1 the classifiers follow the table and its
    // lists.
    if (p_.PrzedPoPozycjach == 1) {
        printClassifiers(own, p_.PolaDodatkowe);
    }
    r.set("OPISWYCENY", opisWyceny_);
    printBand("PODPISY", body());
}

}  // namespace

// The two unnamed arguments have no influence on the printout; the preview mode and the document
// id decide everything that is passed on.
void WZ_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId) {
    WzRap(preview, documentId).run();
}

}  // namespace qv::warehouse_docs
