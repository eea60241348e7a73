// The order-document core: the run of one order printout, from the order's header to the
// e-mail globals, as its OrderKind row says.

#include "orders/order_printout.h"

#include <algorithm>
#include <utility>

#include "app/output_state.h"
#include "framework/printout/layout_kit.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/texprin_printer.h"
#include "orders/control_style.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::orders {

using temba::glo;
namespace oc = order_controls;

namespace {

// The band names must match those of the layouts. The captions and the page-break band are handed
// to the page fitting with every item line, which needs both when a line no longer fits on the
// page.
constexpr std::string_view kCaptions = "POZYCJE_ZAMOWIENIA_HEADER";
constexpr std::string_view kItem = "POZYCJE_ZAMOWIENIA";
constexpr std::string_view kIndexLine = "POZYCJE_INDEKS";
constexpr std::string_view kBarcodeLine = "KOD_KRESKOWY";
constexpr std::string_view kPageBreak = "PODSUMOWANIE_STRONY";

// A quantity as plain decimal text with a decimal comma ("2,5", "3").
std::string quantityText(std::string_view value) {
    return framework::ZamienKropkeNaPrzecinek(db::amountValue(value, 6).toPlainString());
}

Decimal amount(std::string_view value) {
    return db::amountValue(value, db::kAsWritten);
}

// Every control of the report whose use name starts with the prefix (as the layout spells it).
template <class F>
void eachWithPrefix(report::Report& report, std::string_view prefix, F&& f) {
    // The controls are picked by name, so a column added to a layout follows the price and gross
    // options as soon as its use name carries the prefix.
    for (report::ControlRef control : report.controls()) {
        if (control.use().starts_with(prefix)) {
            f(control);
        }
    }
}

}  // namespace

void setMailGlobals(std::string recipient, std::string subject) {
    glo().EMAILADRESS = std::move(recipient);
    glo().SUBJECT = std::move(subject);
}

OrderPrintout::OrderPrintout(std::uint8_t preview, const OrderKind& kind,
                             const report::Layout& layout)
    : ReportProcedure(preview), kind_(kind), layout_(layout) {}

std::string OrderPrintout::procedureName() const {
    return std::string(kind_.procedure);
}

// The positions of the order of that number in the current warehouse, with the article's
// name, continuation and location, in the order SORTOWANIE asks for.
framework::ViewSpec OrderPrintout::viewSpec() const {
    // The spec depends on numerZam_ and ownNames_, set in prepare, and on the sorting read by
    // readVariantParameters, so both have to run before it is asked for.
    framework::ViewSpec view;
    // The outer join keeps a position whose article no longer has a row; its article columns then
    // come back empty. The header is joined inside because the filter works on its number and
    // warehouse.
    view.table =
        "POZYCJA_ZAMOWIENIA_V a left outer join ARTYKUL b on (b.ID_ARTYKULU=a.ID_ARTYKULU) "
        "inner join ZAMOWIENIE_V z on (a.ID_ZAMOWIENIA=z.ID_ZAMOWIENIA)";
    view.name = "POZYCJA_ZAMOWIENIA_V";
    // The header's fields the position does not hold, for the header refreshed by each row.
    view.columns =
        "a.*, b.NAZWA as ART_NAZWA, b.NAZWA2 as ART_NAZWA2, z.NR_ZAMOWIENIA_KLIENTA as "
        "ZAMV_NR_ZAMOWIENIA_KLIENTA, z.DATA_REALIZACJI as ZAMV_DATA_REALIZACJI, z.UWAGI as "
        "ZAMV_UWAGI, z.ID_PRACOWNIKA as ZAMV_ID_PRACOWNIKA, z.WARTOSC_NETTO as ZAMV_WARTOSC_NETTO, "
        "z.WARTOSC_BRUTTO as ZAMV_WARTOSC_BRUTTO, z.WARTOSC_NETTO_WAL as ZAMV_WARTOSC_NETTO_WAL, "
        "z.WARTOSC_BRUTTO_WAL as ZAMV_WARTOSC_BRUTTO_WAL";
    // Apostrophes in the number are doubled so that the literal stays whole: A'1 goes in as A''1.
    view.filter = "z.NUMER='" + framework::PodwojApostrofy(numerZam_) +
                  "' and z.ID_MAGAZYNU=" + std::to_string(glo().ID_MAGAZYNU);
    // Each key ends in the position id, which gives equal names or indexes a fixed order from run
    // to run. A value without a case, or 5 for a kind that does not sort by location, leaves the
    // key unset.
    switch (o_.SORTOWANIE) {
        case 1:
            view.key = "a.id_pozycji_zamowienia";
            break;
        case 2:
            view.key = ownNames_ ? "a.nazwa_indywidualna,a.id_pozycji_zamowienia"
                                 : "a.nazwa,a.id_pozycji_zamowienia";
            break;
        case 3:
            view.key = ownNames_ ? "a.indeks_indywidualny,a.id_pozycji_zamowienia"
                                 : "a.indeks_katalogowy,a.id_pozycji_zamowienia";
            break;
        case 4:
            view.key = "a.indeks_handlowy,a.id_pozycji_zamowienia";
            break;
        case 5:
            if (kind_.sortsByLocation) {
                view.key = "b.lokalizacja,a.id_pozycji_zamowienia";
            }
            break;
        default:
            break;
    }
    return view;
}

// The progress counts the positions of the order printed, not the whole view.
std::optional<long long> OrderPrintout::progressTotal() {
    const framework::ViewSpec view = viewSpec();
    // The count uses the same table and filter as the view, so the two cannot disagree about which
    // positions belong to the order.
    const std::string count = firstValue(
        "select count(*) from " + view.table + " where " + view.filter, OnFailure::WarnEmpty);
    return db::amountValue(count, 0).toInt64();
}

void OrderPrintout::readVariantParameters() {
    o_ = framework::readOpcjeWydrukuQZ();
}

void OrderPrintout::prepare() {
    // The number comes from the report parameters and is cut to 30 characters; the header lookup,
    // the view's filter and a numbered title all use this cut form.
    numerZam_ = temba::cutString(clipped(temba::parametryRaportu().ID_STRING.str()), 30);
    ownNames_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    // The base currency is set before the question, so an order in the base currency, or an answer
    // other than the second button, needs no further step.
    walutaWydruku_ = baseCurrency();
    headerFound_ = temba::fetchZamowienieV(glo().ID_MAGAZYNU, numerZam_);
    if (!headerFound_) {
        return;  // no such order here: the view finds no position and nothing prints
    }
    // The question can be asked only now, since it reads the currency fields of the header just
    // fetched.
    askCurrency();
    if (o_.DRUKUJPRACOWNIKA == 1 && zamv().ID_PRACOWNIKA > 0) {
        sporzadzil_ =
            "Sporządził: " + clipped(firstValue("select imie_1+' '+nazwisko from pracownik where "
                                                "id_pracownika=" +
                                                    db::sqlNumber(zamv().ID_PRACOWNIKA),
                                                OnFailure::WarnEmpty));
    }
    // logo() takes the file name of the company's logo from this record.
    fetchCompany(glo().ID_FIRMY, OnFailure::WarnEmpty);
}

// An order in a foreign currency: the user chooses the currency of the printed amounts. The
// first button keeps the base currency, and the printed currency is then the base currency's
// own symbol, whatever it is.
void OrderPrintout::askCurrency() {
    if (zamv().DOK_WAL != 1) {
        return;
    }
    const std::string symbol = clipped(zamv().SYM_WAL.str());
    const std::string base = kind_.baseCurrencyButton.empty()
                                 ? "&" + clipped(glo().WAL_BAZOWA)
                                 : std::string(kind_.baseCurrencyButton);
    // The buttons are numbered from 1 in the order of the text: with base PLN and an order in EUR
    // the text is "&PLN|&EUR", so 2 is the order's currency. The last argument makes the first
    // button the default.
    const int button = win::message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie",
                                    win::Icon::Question, base + "|&" + symbol, 1);
    if (button == 2) {
        walutaWydruku_ = symbol;
    }
}

std::string OrderPrintout::baseCurrency() {
    const std::string base = clipped(glo().WAL_BAZOWA);
    return base.empty() ? std::string("PLN") : base;
}

// The amounts print in the base currency unless the order's own currency was chosen.
bool OrderPrintout::inBaseCurrency() const {
    // The symbols are compared, not the button pressed. If the order's currency has the same
    // symbol as the base currency, the base amounts print either way.
    return walutaWydruku_ == baseCurrency();
}

framework::TextModePrinter* OrderPrintout::textModePrinter() {
    // A null printer means this kind has no text-mode form.
    return kind_.textTwin ? &framework::texprinPrinter() : nullptr;
}

framework::TextBand OrderPrintout::twin(std::optional<std::uint8_t> first,
                                        std::optional<std::uint8_t> second) const {
    framework::TextBand text;
    text.width = 100;
    text.first = first;
    text.second = second;
    // pageWidth_ is set at the start of customizeReport, so no band may be printed through here
    // before that.
    text.pageAreaWidth = pageWidth_;
    return text;
}

void OrderPrintout::printPlain(std::string_view band, std::optional<std::uint8_t> first,
                               std::optional<std::uint8_t> second) {
    printBand(band, twin(first, second));
}

void OrderPrintout::printCounted(std::string_view band, std::optional<std::uint8_t> first,
                                 std::optional<std::uint8_t> second) {
    // The height is added before printing because ComputeLinesPerPage later works out the room for
    // positions from what has been counted. printPlain leaves the count alone, so a header band
    // printed with it would make the first page look emptier than it is.
    fit_->AddBandHeight(band);
    printBand(band, twin(first, second));
}

void OrderPrintout::printCaptions() {
    printPlain(kCaptions, 1, 1);
}

// The report opened at the first position: the header's texts, the options' changes to the
// layout, the page fitting.
void OrderPrintout::customizeReport(report::Report& r) {
    // Several steps here depend on earlier ones: the page width is needed by each text band, fit_
    // must exist before logo() adds to it, and the header text must be set before its height is
    // measured in printHeaderBands.
    pageWidth_ = r.body().width;
    std::string title(kind_.title);
    if (kind_.numberedTitle) {
        title += numerZam_;
    }
    // The cut title serves the document heading, the report title, the attachment name and the
    // default mail subject.
    nagZamowienia_ = temba::cutString(title, 60);
    r.set("NAGZAMOWIENIA", nagZamowienia_);
    if (kind_.mailGlobals == MailGlobals::AtOpening) {
        // For these kinds the mail globals are set now; outlookRecipient later hands back the
        // address stored here instead of looking it up again.
        glo().SUBJECT = temba::cutString(nagZamowienia_, 49);
        glo().EMAILADRESS = framework::POBIERZEMAILKONTRAHENTA(zamv().ID_KONTRAHENTA);
    }
    // The address lookup comes before customerBlock, which prints from the contractor buffer. A
    // result of 1 ends the run as cancelled.
    if (framework::PodajAdresKontrahenta(zamv().DATA, zamv().ID_KONTRAHENTA) == 1) {
        endRun(temba::RequestCancelled);
    }
    customerBlock(r);

    // A new fitting for each opening, so no height counted in an earlier run is carried over.
    fit_.emplace(r);
    fit_->Init(static_cast<int>(kind_.reportId));
    o_ = framework::readOpcjeWydrukuQZ();  // with the defaults of a block never loaded
    if (textMode()) {
        fit_->passLinesToTextTwin([this](std::string_view band, const framework::TextBand& text) {
            printBand(band, text);
        });
    }
    if (r.printer().paperSource == 8) {
        r.band("PAGE_HEADER").hide();
    }
    shadeBoxes(r, {oc::kCaptionBox, oc::kNetBox, oc::kGrossBox, oc::kSerialCodeBox});

    std::string naglowek;
    framework::PODAJNAGLOWEKMAGAZYNU(
        kind_.headerWarehouse == HeaderWarehouse::Order ? zamv().ID_MAGAZYNU : glo().ID_MAGAZYNU,
        naglowek);
    r.set(oc::kHeaderText, naglowek);
    logo(r);
    // BOLD_NAZWA is the column's place in the option window's list, with 0 for none. Columns 3 and
    // 4 are the two quantities and are looked at only for kinds that have at least four such
    // columns.
    setWeight(r, "LP", o_.BOLD_NAZWA == 1);
    setWeight(r, "POZZV:NAZWA", o_.BOLD_NAZWA == 2);
    if (kind_.boldColumns >= 4) {
        setWeight(r, "ILOSC_ZAM", o_.BOLD_NAZWA == 3);
        setWeight(r, "ILOSC_ZRE", o_.BOLD_NAZWA == 4);
    }
    if (o_.CENY == 0) {
        hidePrices(r);
    }
    // INDEKS 0 and 3 both leave the caption blank, since neither prints an index text.
    r.set(oc::kIndexCaption, std::string(o_.INDEKS == 1   ? "Numer katalogowy"
                                         : o_.INDEKS == 2 ? "Numer handlowy"
                                                          : ""));
    r.set(oc::kNetGross, std::string(brutto() ? "netto / brutto" : "netto"));
    if (kind_.readsBrutto && o_.BRUTTO != 1) {
        netOnly(r);
    }
    if (clipped(zamv().NR_ZAMOWIENIA_KLIENTA.str()).empty()) {
        // Caption and number are hidden together, so that no caption stands alone. showIfPresent
        // lets layouts without these controls pass.
        r.showIfPresent(oc::kClientOrderCaption, false);
        r.showIfPresent(oc::kClientOrderNumber, false);
    }
    r.showIfPresent(oc::kRemarks, o_.UWAGI != 0);
    r.showIfPresent(oc::kPreparedBy, o_.DRUKUJPRACOWNIKA == 1 && zamv().ID_PRACOWNIKA > 0);
    r.set(oc::kPreparedBy, sporzadzil_);
    if (!kind_.footerControl.empty()) {
        r.set(kind_.footerControl, framework::printout::programFooterText());
    }
    r.set(oc::kCurrencyLine, "Ceny podano w " + walutaWydruku_);
    if (!kind_.netPricePicture.empty() && r.hasControl(oc::kNetPrice)) {
        r.control(oc::kNetPrice).setPicture(std::string(kind_.netPricePicture));
    }
    headerValues(r);
    // The list gathers one entry per position for serialCodes and has to start empty, or codes of
    // an earlier run would be listed again.
    kol_.clear();
    if (o_.POZYCJEROZDZIELAJLINIA == 0) {
        r.showIfPresent(oc::kItemRule, false);
    }
    if (kind_.titlesReport) {
        r.setTitle(clipped(nagZamowienia_));
    } else if (clipped(r.title()).empty()) {
        // The job name is a fallback and leaves a title given by the layout in place.
        r.setTitle(std::string(kind_.jobName));
    }
    if (kind_.namesAttachment) {
        std::string name = nagZamowienia_;
        // A slash would be read as a folder separator in a file name, so a number such as 12/A
        // becomes 12_A.
        std::replace(name.begin(), name.end(), '/', '_');
        app::outputState().NazwaPlikuRaportu = name;
    }
    opened(r);
}

// SADRES and the customer's name, with its id when the variant asks for it.
void OrderPrintout::customerBlock(report::Report& r) {
    const auto& k = temba::kontrahent();
    std::string adres = clipped(k.KOD_POCZTOWY) + " " + clipped(k.MIEJSCOWOSC);
    // The comma is added with the street, so an address without one does not end in a comma.
    if (!clipped(k.ULICA_LOKAL).empty()) {
        adres += ", " + clipped(k.ULICA_LOKAL);
    }
    r.set("SADRES", temba::cutString(adres, 100));
    std::string nazwa = clipped(k.NAZWA_PELNA);
    if (o_.IDKLIENTA == 1) {
        nazwa = temba::cutString(
            nazwa + " (nr klienta " + db::sqlNumber(zamv().ID_KONTRAHENTA) + ")", 200);
    }
    r.set(oc::kCustomerName, nazwa);
    r.set("KON:NIP", clipped(k.NIP));
}

// The order's own fields the bands show.
void OrderPrintout::headerValues(report::Report& r) {
    // Called at the opening and again after refreshHeader, since the controls hold copies and do
    // not follow zamv() by themselves.
    r.set("ZAMV:NUMER", clipped(zamv().NUMER.str()));
    r.set("ZAMV:DATA", std::int64_t{zamv().DATA});
    r.set("ZAMV:DATA_REALIZACJI", std::int64_t{zamv().DATA_REALIZACJI});
    r.set(oc::kClientOrderNumber, clipped(zamv().NR_ZAMOWIENIA_KLIENTA.str()));
    r.set(oc::kRemarks, zamv().UWAGI);
    r.set("TekstStopkiWydruku", std::string(app::outputState().TekstStopkiWydruku.str()));
}

// The company's logo beside the header text; its height counts as printed.
void OrderPrintout::logo(report::Report& r) {
    const std::string file = clipped(temba::firma().PLIK_LOGO);
    if (file.empty() || !r.hasControl(oc::kLogo)) {
        return;
    }
    showLogo(r, file, oc::kLogo, oc::kHeaderText);
    // showLogo may leave the image hidden, and then it takes no room on the page and must not be
    // counted.
    if (!r.control(oc::kLogo).hidden()) {
        fit_->PRINTED += r.control(oc::kLogo).height();
    }
}

// CENY 0: the price and value columns, their captions and rules, and the currency line go;
// the caption box narrows and the table's rules take its width.
void OrderPrintout::hidePrices(report::Report& r) {
    eachWithPrefix(r, oc::kPricedPrefix, [](report::ControlRef c) { c.hide(); });
    r.showIfPresent(oc::kNetPrice, false);
    r.showIfPresent(oc::kCurrencyLine, false);
    if (!r.hasControl(oc::kCaptionBox)) {
        return;
    }
    // The caption box and the three rules get one width, so that the table keeps an even right
    // edge without the price columns.
    r.control(oc::kCaptionBox).setWidth(kind_.narrowCaptionBox);
    for (std::string_view rule : {oc::kItemRule, oc::kPageRule, oc::kEndRule}) {
        if (r.hasControl(rule)) {
            r.control(rule).setWidth(kind_.narrowCaptionBox);
        }
    }
}

// BRUTTO 0: the gross fields and the gross total go; "RAZEM" stands at the net total's
// height in a box of one row.
void OrderPrintout::netOnly(report::Report& r) {
    eachWithPrefix(r, oc::kGrossPrefix, [](report::ControlRef c) { c.hide(); });
    r.showIfPresent(oc::kGrossBox, false);
    if (r.hasControl(oc::kTotalsCaption) && r.hasControl("SUMA_NETTO")) {
        // The caption takes its height from the net total and not from a fixed number, so it
        // follows the layout if that total is moved.
        r.control(oc::kTotalsCaption).setY(r.control("SUMA_NETTO").y());
    }
    if (r.hasControl(oc::kNetBox)) {
        r.control(oc::kNetBox).setHeight(208);
    }
}

bool OrderPrintout::brutto() const {
    // A kind that does not read BRUTTO prints net even when the variant has the option set, so
    // code here should ask this method and not the field alone.
    return kind_.readsBrutto && o_.BRUTTO == 1;
}

// The header bands before the first position: company, document, the classifier fields when
// they go first, and the lines per page under the column captions.
void OrderPrintout::printHeaderBands() {
    auto& r = report();
    printCounted("FIRMA", 1, std::nullopt);
    // No spare line: each line of the header text adds to the height. The customer's name below
    // has one line already within its band, so a name wrapped to three lines adds two line
    // heights.
    fit_->PRINTED += grownHeight(r, oc::kHeaderText, 0);
    printCounted("NAGLOWEK_DOKUMENTU", 1, std::nullopt);
    fit_->PRINTED += grownHeight(r, oc::kCustomerName, 1);
    if (kind_.classifiers) {
        // The values are fetched here even when the fields print after the positions, because
        // classifierBand(true) uses the same classifierValues_ at the end.
        vorrun::KLASYFIKATORY_INITUSE("Zamowienie", "id_zamowienia", zamv().ID_ZAMOWIENIA,
                                      classifierValues_, 0);
        if (o_.PRZEDPOPOZYCJACH == 0) {
            classifierBand(false);
        }
    }
    // This comes last, when all that stands above the positions on the first page has been
    // counted.
    fit_->ComputeLinesPerPage(kCaptions, kItem);
}

// The height a growing text takes beyond `spareLines` of its lines.
std::int32_t OrderPrintout::grownHeight(report::Report& r, std::string_view control,
                                        int spareLines) {
    if (!r.hasControl(control)) {
        return 0;
    }
    report::ControlRef c = r.control(control);
    const report::Font font = c.font();
    const report::FieldValue value = r.value(control);
    // A value that is not text is measured as an empty string, and a control the layout lacks has
    // no height, so neither can stop the run.
    const std::string* text = std::get_if<std::string>(&value);
    const auto lines = report::wrapText(text == nullptr ? std::string() : *text, c.width(), font);
    const auto count = static_cast<std::int32_t>(lines.size());
    return count > spareLines ? (count - spareLines) * report::lineHeight(font) : 0;
}

void OrderPrintout::classifierBand(bool afterPositions) {
    // A result other than 0 means there is nothing to print and the band is left out. Before the
    // positions the band is counted for the page fitting; after them the count is no longer
    // needed.
    if (vorrun::KLASYFIKATORY_RAPORT(
            "Zamowienie", classifierValues_, report(), "POLADODATKOWE",
            std::string_view(o_.POLADODATKOWE.data(), o_.POLADODATKOWE.size())) != 0) {
        return;
    }
    if (!afterPositions) {
        printCounted("POLADODATKOWE", 1, std::nullopt);
    } else if (kind_.classifiersAfterAsBefore) {
        printPlain("POLADODATKOWE", 1, std::nullopt);
    } else {
        printPlain("POLADODATKOWE", 1, 0);
    }
}

OrderPosition OrderPrintout::readPosition() const {
    OrderPosition p;
    p.id = db::amountValue(field("ID_POZYCJI_ZAMOWIENIA"), 0).toDouble();
    p.orderId = db::amountValue(field("ID_ZAMOWIENIA"), 0).toDouble();
    p.nazwa = field("NAZWA");
    p.indeksKatalogowy = field("INDEKS_KATALOGOWY");
    p.indeksHandlowy = field("INDEKS_HANDLOWY");
    p.nazwaIndywidualna = field("NAZWA_INDYWIDUALNA");
    p.indeksIndywidualny = field("INDEKS_INDYWIDUALNY");
    p.artykulNazwa = field("ART_NAZWA");
    p.artykulNazwa2 = field("ART_NAZWA2");
    p.zamowiono = quantityText(field("ZAMOWIONO"));
    p.zrealizowano = quantityText(field("ZREALIZOWANO"));
    p.jednostka = field("JEDNOSTKA");
    p.kodKreskowy = field("KOD_KRESKOWY");
    p.opis = field("OPIS");
    // The suffix picks the column pair: CENA_NETTO in the base currency, CENA_NETTO_WAL in the
    // order's own. NARZUT has no such pair, being a percentage.
    const std::string wal = inBaseCurrency() ? "" : "_WAL";
    p.cenaNetto = amount(field("CENA_NETTO" + wal));
    p.cenaBrutto = amount(field("CENA_BRUTTO" + wal));
    p.cenaZRabatem = amount(field("CENA_Z_RABATEM" + wal));
    p.wartoscNetto = amount(field("WARTOSC_NETTO" + wal));
    p.wartoscBrutto = amount(field("WARTOSC_BRUTTO" + wal));
    p.narzut = amount(field("NARZUT"));
    return p;
}

// The order's header as the current row of the view gives it.
void OrderPrintout::refreshHeader() {
    // This overwrites the shared header record. The currency fields are not among those refreshed,
    // so the currency chosen at the start holds for the whole document.
    auto& z = zamv();
    z.ID_ZAMOWIENIA = db::amountValue(field("ID_ZAMOWIENIA"), 0).toDouble();
    z.NUMER = field("NUMER");
    z.DATA = static_cast<std::int32_t>(db::amountValue(field("DATA"), 0).toInt64());
    z.ID_KONTRAHENTA = db::amountValue(field("ID_KONTRAHENTA"), 0).toDouble();
    z.ID_MAGAZYNU = db::amountValue(field("ID_MAGAZYNU"), 0).toDouble();
    z.NR_ZAMOWIENIA_KLIENTA = field("ZAMV_NR_ZAMOWIENIA_KLIENTA");
    z.DATA_REALIZACJI =
        static_cast<std::int32_t>(db::amountValue(field("ZAMV_DATA_REALIZACJI"), 0).toInt64());
    z.UWAGI = field("ZAMV_UWAGI");
    z.ID_PRACOWNIKA = db::amountValue(field("ZAMV_ID_PRACOWNIKA"), 0).toDouble();
    z.WARTOSC_NETTO = amount(field("ZAMV_WARTOSC_NETTO"));
    z.WARTOSC_BRUTTO = amount(field("ZAMV_WARTOSC_BRUTTO"));
    z.WARTOSC_NETTO_WAL = amount(field("ZAMV_WARTOSC_NETTO_WAL"));
    z.WARTOSC_BRUTTO_WAL = amount(field("ZAMV_WARTOSC_BRUTTO_WAL"));
}

void OrderPrintout::processRecord() {
    OrderPosition position = readPosition();
    // The header bands wait for the first position, so an order without positions prints nothing;
    // afterLastRecord tests the same flag.
    if (!started_) {
        started_ = true;
        printHeaderBands();
    }
    if (position.orderId != zamv().ID_ZAMOWIENIA) {
        refreshHeader();  // a position of another order of the same number
        headerValues(report());
    }
    // Comparing with the previous position leaves room for captions at a change of group. Here a
    // null pointer, the first position, is the one case that prints them.
    if (captionsBefore(position, previous_ ? &*previous_ : nullptr)) {
        printCaptions();
    }
    printPosition(position);
    // The position is moved away only after printing. nameText may have changed its name and index
    // by then, so previous_ holds the texts as printed, not as read.
    previous_ = std::move(position);
}

bool OrderPrintout::captionsBefore(const OrderPosition& position, const OrderPosition* previous) {
    (void)position;
    return previous == nullptr;
}

void OrderPrintout::itemLine(std::string_view band, bool countOnly) {
    fit_->PrintItemLine(band, kPageBreak, kCaptions, countOnly);
}

// One position: the item line, the name's continuation lines, the index lines, the gross
// values, the barcode and the description.
void OrderPrintout::printPosition(OrderPosition& p) {
    auto& r = report();
    r.set("POZZV:CENA_NETTO", p.cenaNetto);
    r.set("POZZV:CENA_BRUTTO", p.cenaBrutto);
    r.set("POZZV:CENA_Z_RABATEM", p.cenaZRabatem);
    r.set("POZZV:WARTOSC_NETTO", p.wartoscNetto);
    r.set("POZZV:WARTOSC_BRUTTO", p.wartoscBrutto);
    r.set("POZZV:NARZUT", p.narzut);
    r.set("POZZV:JEDNOSTKA", clipped(p.jednostka));
    r.set("ILOSC_ZAM", p.zamowiono);
    r.set("ILOSC_ZRE", p.zrealizowano);
    // The unit gross price with the surcharge in percent: 100.00 with NARZUT 5 gives 100.00 * 1.05
    // = 105.00.
    r.set("CENA_JEDN_BRUTTO",
          (p.cenaBrutto * (Decimal(1) + Decimal::divide(p.narzut, Decimal(100), 10))).rounded(2));

    framework::Wrap name(nameText(p), kind_.lineWidth);
    const std::string firstLine = clipped(name.next());
    r.set("POZZV:NAZWA", firstLine);
    // The line is first only counted, so that a page break it calls for comes before it. The band
    // itself is printed below by printPlain, after the number is set.
    itemLine(kItem, true);
    // The text printer draws its own rule between positions, so there is none above the first.
    if (textMode() && o_.POZYCJEROZDZIELAJLINIA == 1 && lp_ > 1) {
        framework::texprinPrinter().LINIARAPORTUTXT();
    }
    r.set("LP", std::int64_t{lp_});
    printPlain(kItem, 0, 1);
    ++lp_;
    if (o_.SUMA == 1) {
        totals();
    }

    // The gross values wait for the first POZYCJE_INDEKS line of the position. A name of two lines
    // puts them beside its second line; a name of one line leaves them to the index line; with
    // neither, an empty line is printed for them below.
    grossPending_ = brutto();
    lastIndexLine_.clear();
    r.set("CSINDEKS", std::string());
    setWeight(r, "CSINDEKS", o_.BOLD_NAZWA == 2);
    while (name.more()) {
        indexLine(name.next());
    }
    setWeight(r, "CSINDEKS", false);
    printIndexLines(p);

    // The entry is made after the index lines so that lastIndexLine_ is the last one printed. It
    // is empty if the position had none.
    kol_.push_back({p.id, firstLine, lastIndexLine_});
    if (grossPending_) {
        indexLine(std::string());
    }
    // The controls are put back to their normal state, as indexLine hides them after the first
    // line.
    showGross(true);
    printBarcodeAndDescription(p);
}

// The name text: the name (the customer's own with "DrukujIndKontr"), the article's name
// continuation, and with SKLEJAJNAZIND the index after "/".
std::string OrderPrintout::nameText(OrderPosition& p) {
    if (ownNames_) {
        // The position itself is changed, so printIndexLines later prints the customer's index
        // too. For that nameText has to run first.
        p.nazwa = p.nazwaIndywidualna;
        p.indeksKatalogowy = p.indeksIndywidualny;
    }
    const bool differs = clipped(p.nazwa) != clipped(p.artykulNazwa);
    // The continuation belongs to the article's own name and would not fit a name that was
    // changed. Kinds other than Always drop it just when the customer's names are in use.
    if (differs && (kind_.continuationDropped == ContinuationDropped::Always || ownNames_)) {
        p.artykulNazwa2.clear();
    }
    std::string text = clipped(p.nazwa);
    if (o_.NIEDRUKUJNAZWYCD != 1) {
        text += " " + clipped(p.artykulNazwa2);
    }
    if (o_.SKLEJAJNAZIND == 1 && kind_.joinedIndex != JoinedIndex::Ignored) {
        // The text is trimmed first, since an empty continuation leaves a space before the slash:
        // "Nakrętka " and "A15" give "Nakrętka/A15".
        text = clipped(text) + "/" + clipped(p.indeksKatalogowy);
        if (kind_.joinedIndex == JoinedIndex::EmptiesIndex) {
            // With the index already in the name, emptying it keeps it from being repeated on a
            // line of its own.
            p.indeksKatalogowy.clear();
        } else if (kind_.joinedIndex == JoinedIndex::SetsIndeks3WhenNameBuilt) {
            setIndeks3();
        }
    }
    return temba::cutString(text, 120);
}

void OrderPrintout::setIndeks3() {
    if (o_.INDEKS != 3) {
        o_.INDEKS = 3;
        // The shared block is read afresh and written back with one field changed, so its other
        // values survive. Code that reads the block later also sees 3, not just this run's o_.
        framework::OpcjeWydrukuQZ block = framework::readOpcjeWydrukuQZ();
        block.INDEKS = 3;
        framework::writeOpcjeWydrukuQZ(block);
    }
}

// One line of POZYCJE_INDEKS through the page fitting; the gross values stand on the
// position's first such line only.
void OrderPrintout::indexLine(const std::string& text) {
    auto& r = report();
    lastIndexLine_ = clipped(text);
    r.set("CSINDEKS", lastIndexLine_);
    // The flag is used and then cleared, so the next line of the same position hides the gross
    // values.
    showGross(grossPending_);
    grossPending_ = false;
    itemLine(kIndexLine);
}

void OrderPrintout::showGross(bool shown) {
    auto& r = report();
    if (!r.hasBand(kIndexLine)) {
        return;
    }
    for (report::ControlRef c : r.band(kIndexLine).controls()) {
        const std::string use = c.use();
        if (!use.starts_with(oc::kGrossPrefix)) {
            // The other controls of the band, such as the index text, are left alone.
            continue;
        }
        if (shown && brutto()) {
            c.unhide();
        } else {
            c.hide();
        }
    }
}

void OrderPrintout::printIndexLines(const OrderPosition& p) {
    if (o_.SKLEJAJNAZIND == 1 && kind_.joinedIndex == JoinedIndex::SetsIndeks3) {
        setIndeks3();
    }
    // Values outside 1 to 3 print no index. Value 3 means the index is already joined to the name,
    // so a kind that otherwise prints one line regardless skips it.
    if (o_.INDEKS < 1 || o_.INDEKS > 3 ||
        (o_.INDEKS == 3 && kind_.indexLines == IndexLines::AlwaysOne)) {
        return;
    }
    const std::string text = o_.INDEKS == 1   ? clipped(p.indeksKatalogowy)
                             : o_.INDEKS == 2 ? clipped(p.indeksHandlowy)
                                              : std::string();
    // An empty text still prints a line for AlwaysOne, and for TextOrGross when gross prices need
    // a place to stand.
    const bool prints = !text.empty() || kind_.indexLines == IndexLines::AlwaysOne ||
                        (kind_.indexLines == IndexLines::TextOrGross && brutto());
    if (!prints) {
        return;
    }
    auto& r = report();
    setWeight(r, "CSINDEKS", o_.BOLD_INDEKS == 1);
    framework::Wrap lines(text, kind_.lineWidth);
    // The loop tests at its end because an empty text must still give its one line.
    do {
        indexLine(lines.next());
    } while (lines.more());
    setWeight(r, "CSINDEKS", false);
}

void OrderPrintout::printBarcodeAndDescription(const OrderPosition& p) {
    auto& r = report();
    if (o_.KODKRESKOWY == 1 && !clipped(p.kodKreskowy).empty()) {
        r.set("KOD_KRESKOWY_NAPIS",
              temba::cutString("  Kod kreskowy " + clipped(p.kodKreskowy), 50));
        itemLine(kBarcodeLine);
    }
    if (o_.OPIS_POZYCJI == 1 && !clipped(p.opis).empty()) {
        // Line breaks become spaces before wrapping, so the text fills the lines of the band and
        // not those it was typed in.
        framework::Wrap lines(vorrun::REPLACEPROC2(p.opis, "\r\n", " "), kind_.lineWidth);
        do {
            r.set("KOD_KRESKOWY_NAPIS", clipped(lines.next()));
            itemLine(kBarcodeLine);
        } while (lines.more());
        // The barcode and the description share this control, so it is emptied for the next
        // position.
        r.set("KOD_KRESKOWY_NAPIS", std::string());
    }
}

// The order's totals, in the printed currency.
void OrderPrintout::totals() {
    auto& r = report();
    const bool base = inBaseCurrency();
    r.set("SUMA_NETTO", base ? zamv().WARTOSC_NETTO : zamv().WARTOSC_NETTO_WAL);
    r.set("SUMA_BRUTTO", base ? zamv().WARTOSC_BRUTTO : zamv().WARTOSC_BRUTTO_WAL);
}

// After the last position: totals or the closing rule, the serial codes, the classifier
// fields when they go last, the signatures.
void OrderPrintout::afterLastRecord() {
    // No position was printed, so there is no table to close and the mail globals stay untouched.
    if (!started_) {
        return;
    }
    if (o_.SUMA == 1) {
        // Set again because the last position may have belonged to another order of the same
        // number, whose totals now stand in zamv().
        totals();
        printPlain("PODSUMOWANIE_RAPORTU", 0, 1);
    } else {
        report().print("LINIA_KONCOWA");
    }
    if (o_.DRUKUJKODYEGZ == 1) {
        serialCodes();
    }
    if (kind_.classifiers && o_.PRZEDPOPOZYCJACH == 1) {
        classifierBand(true);
    }
    printPlain("PODPISY", 1, 0);
    setMailGlobals(outlookRecipient(), outlookSubject());
}

// One list of serial codes per position that has codes, under the heading printed once.
void OrderPrintout::serialCodes() {
    framework::SerialCodeList list;
    // The id is that of the position as kept in kol_, so the codes are looked up after the table
    // without reading the view again.
    list.statement = [](double id) {
        return framework::serialCodesSql("id_POZYCJI_zamowienia", id);
    };
    list.heading = [this] {
        report().set("STRING54", std::string(kind_.serialCodesHeading));
        printPlain("ZAMOWIENIA", 1, 0);
    };
    list.numberField = "LP";
    // o_.INDEKS may be 3 by now if the index was joined to the names, and the list is then printed
    // with that value.
    framework::printSerialCodeList(serialCodePrint(), kol_, o_.INDEKS, list);
}

framework::SerialCodePrint OrderPrintout::serialCodePrint() {
    return {report(), [this](std::string_view band) { printPlain(band, 1, 0); }};
}

std::string OrderPrintout::outlookRecipient() {
    if (kind_.mailGlobals == MailGlobals::AtOpening) {
        return glo().EMAILADRESS;
    }
    if (kind_.setsFooterNumber) {
        // The footer number is set along with the recipient, but not for kinds that took the early
        // return above.
        glo().NUMERSTOPKI = clipped(zamv().NUMER.str());
    }
    return framework::POBIERZEMAILKONTRAHENTA(zamv().ID_KONTRAHENTA);
}

std::string OrderPrintout::outlookSubject() {
    if (!kind_.subjectPrefix.empty()) {
        // With a prefix the subject is built from the order number and is not cut; without one it
        // is the document title, cut to 49 characters as at the opening.
        return std::string(kind_.subjectPrefix) + clipped(zamv().NUMER.str());
    }
    return temba::cutString(nagZamowienia_, 49);
}

}  // namespace qv::orders
