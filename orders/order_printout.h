#pragma once
// The order-document core: one report procedure behind the four printouts of one order, the
// customer order (201), the supplier order (202), the named offer (204) and the fulfilment
// specification (207). They run the same steps (the header read by warehouse and number, the
// currency question, the employee, company and customer, the positions with their name,
// index, gross, barcode and description lines fitted to the pages by PageFit, the totals, the
// serial codes, the classifier fields, the signatures and the e-mail globals); what sets them
// apart is their row of the table below (OrderKind, one per report id) and their layout.
//
// What a printout of its own fills:
//   - its OrderKind row and its layout, which uses the control names of `order_controls`
//     below for whatever the core changes at run time;
//   - the hooks of OrderPrintout, each with the customer order's behaviour by default:
//       opened(report)        after the core's changes to the opened report (204, 207: their
//                             own captions and footer);
//       captionsBefore(...)   whether the column captions print again before a position
//                             (207: at every change of order);
//       serialCodes()         the serial-code specification after the totals (207: two lists
//                             per position, delivered and still to deliver);
//   - its entry, which makes an OrderPrintout (or a class derived from it) with its kind and
//     layout and calls run().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/printout/serial_codes.h"
#include "framework/report/report_procedure.h"
#include "framework/routers/order_options.h"
#include "orders/page_fit.h"
#include "platform/runtime/values/decimal.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/classifiers.h"

namespace qv::orders {

// Which index lines a position prints (the name's continuation lines aside).
enum class IndexLines : std::uint8_t {
    TextOrGross,   // the index text's lines when it is not empty, or one to carry the gross values
    NonEmptyOnly,  // the index text's lines only when it is not empty
    AlwaysOne,     // with INDEKS 1 or 2 at least one line, also for an empty index
};

// What SKLEJAJNAZIND (the index joined to the name after "/") does besides joining.
enum class JoinedIndex : std::uint8_t {
    SetsIndeks3,               // INDEKS becomes 3 in the options block before the index lines
    SetsIndeks3WhenNameBuilt,  // the same, as soon as the name text is built
    EmptiesIndex,              // the catalogue index is emptied, INDEKS keeps its value
    Ignored,                   // the printout does not read the option
};

// When the article's name continuation is left out of a name that differs from the article's.
enum class ContinuationDropped : std::uint8_t {
    Always,            // whenever the printed name differs from the article's name
    WithOwnNamesOnly,  // only when "DrukujIndKontr" put the customer's own name in
};

// Whose warehouse the document header text (PODAJNAGLOWEKMAGAZYNU) is read for.
enum class HeaderWarehouse : std::uint8_t { Order, Current };

// When GLO:EMAILADRESS and GLO:SUBJECT are set.
enum class MailGlobals : std::uint8_t { AfterLastPage, AtOpening };

// After the last page, whatever the output (preview, print, text printout or e-mail):
// GLO:EMAILADRESS and GLO:SUBJECT, which the mail routes and the text printout read.
void setMailGlobals(std::string recipient, std::string subject);

// One row of the table of differences between the order printouts.
struct OrderKind {
    double reportId = 0;
    std::string_view procedure = {};  // the name registered while it runs
    // NAGZAMOWIENIA: the title, followed by the order's number when numbered.
    std::string_view title = {};
    bool numberedTitle = true;
    std::int32_t lineWidth = 32;  // PODZIELLINIE width of the name, index and description lines
    // The first button of the currency question; empty: "&" and GLO:WAL_BAZOWA.
    std::string_view baseCurrencyButton = {};
    bool textTwin = true;  // the text-mode printout; without it text mode prints graphically
    // The classifier fields after the positions go to the text twin with the flags of those
    // before them (1, the second left out) instead of 1, 0.
    bool classifiersAfterAsBefore = false;
    std::int32_t narrowCaptionBox = 4123;  // the caption box's width with CENY 0
    ContinuationDropped continuationDropped = ContinuationDropped::Always;
    bool readsBrutto = true;  // BRUTTO read; otherwise net only, never gross lines
    std::string_view netPricePicture =
        {};  // the picture of POZZV:CENA_Z_RABATEM when not the layout's
    IndexLines indexLines = IndexLines::TextOrGross;
    JoinedIndex joinedIndex = JoinedIndex::SetsIndeks3;
    bool classifiers = true;  // POLADODATKOWE before or after the positions
    bool sortsByLocation = true;
    std::uint8_t boldColumns = 2;  // KolumnaBold 1 LP, 2 the name, 3 ILOSC_ZAM, 4 ILOSC_ZRE
    HeaderWarehouse headerWarehouse = HeaderWarehouse::Order;
    MailGlobals mailGlobals = MailGlobals::AfterLastPage;
    // GLO:SUBJECT after the last page: this text and the order's number; empty: NAGZAMOWIENIA.
    std::string_view subjectPrefix = {};
    bool setsFooterNumber = true;              // GLO:NUMERSTOPKI := the order's number
    bool namesAttachment = true;               // NazwaPlikuRaportu := NAGZAMOWIENIA ("/" as "_")
    bool titlesReport = true;                  // the report's title := NAGZAMOWIENIA
    std::string_view jobName = {};             // the report's title when it is left empty
    std::string_view serialCodesHeading = {};  // the caption of ZAMOWIENIA before the codes
    // The control that shows the program's footer text, when the printout sets it itself.
    std::string_view footerControl = {};
};

inline constexpr OrderKind kZamowienieOdOdbiorcy{
    .reportId = 201,
    .procedure = "Zamowienie_od_odbiorcy",
    .title = "Zamówienie nr ",
    .serialCodesHeading = "Specyfikacja zamówionych egzemplarzy",
};

inline constexpr OrderKind kZamowienieDoDostawcy{
    .reportId = 202,
    .procedure = "Zamowienie_do_dostawcy",
    .title = "Zamówienie nr ",
    .classifiersAfterAsBefore = true,
    .continuationDropped = ContinuationDropped::WithOwnNamesOnly,
    .readsBrutto = false,
    .netPricePicture = "@N16_`4",
    .indexLines = IndexLines::NonEmptyOnly,
    .joinedIndex = JoinedIndex::SetsIndeks3WhenNameBuilt,
    .serialCodesHeading = "Specyfikacja zamówionych egzemplarzy",
};

inline constexpr OrderKind kOfertaImienna{
    .reportId = 204,
    .procedure = "Oferta_imienna_rap",
    .title = "Oferta imienna",
    .numberedTitle = false,
    .lineWidth = 35,
    .textTwin = false,
    .narrowCaptionBox = 4103,
    .indexLines = IndexLines::AlwaysOne,
    .joinedIndex = JoinedIndex::EmptiesIndex,
    .classifiers = false,
    .headerWarehouse = HeaderWarehouse::Current,
    .mailGlobals = MailGlobals::AtOpening,
    .setsFooterNumber = false,
    .namesAttachment = false,
    .titlesReport = false,
    .jobName = "Tovarix -Oferta imienna",
    .serialCodesHeading = "Specyfikacja egzemplarzy",
    .footerControl = "STRING7",
};

inline constexpr OrderKind kSpecyfikacjaRealizacji{
    .reportId = 207,
    .procedure = "Specyfikacja_realizacji_rap",
    .title = "Specyfikacja realizacji zamówienia nr ",
    .lineWidth = 30,
    .baseCurrencyButton = "&Bazowej",
    .textTwin = false,
    .narrowCaptionBox = 4103,
    .continuationDropped = ContinuationDropped::WithOwnNamesOnly,
    .indexLines = IndexLines::AlwaysOne,
    .joinedIndex = JoinedIndex::Ignored,
    .classifiers = false,
    .sortsByLocation = false,
    .boldColumns = 4,
    .headerWarehouse = HeaderWarehouse::Current,
    .subjectPrefix = "Zamówienie ",
    .setsFooterNumber = false,
    .titlesReport = false,
    .jobName = "Tovarix - Specyfikacja realizacji",
    .serialCodesHeading = "Specyfikacja egzemplarzowa",
    .footerControl = "STRING7",
};

// Use names of the controls the core changes at run time; the layouts of every order printout
// name theirs so (a control a layout lacks is skipped).
namespace order_controls {
inline constexpr std::string_view kLogo = "IMAGE1";
inline constexpr std::string_view kHeaderText = "NAGLOWEKFIRMOWY";
inline constexpr std::string_view kCustomerName = "KON:NAZWA_PELNA";
// The caption box of the table, the rules that take its width with CENY 0 (under the item
// line, at a forced page break, at the end of the table).
inline constexpr std::string_view kCaptionBox = "BOX3";
inline constexpr std::string_view kItemRule = "LINEPOZYCJI";
inline constexpr std::string_view kPageRule = "LINE40";
inline constexpr std::string_view kEndRule = "LINE32";
// The totals: the net and gross boxes, the rule between them, "RAZEM".
inline constexpr std::string_view kNetBox = "BOX2";
inline constexpr std::string_view kGrossBox = "BOX4";
inline constexpr std::string_view kTotalsCaption = "STRING_RAZEM";
// The frame of a serial-code entry.
inline constexpr std::string_view kSerialCodeBox = "BOX_KODY";
// The currency line ("Ceny podano w ..."), the net/gross caption, the index caption.
inline constexpr std::string_view kCurrencyLine = "STRING42";
inline constexpr std::string_view kNetGross = "NAPIS_NETTO_BRUTTO";
inline constexpr std::string_view kIndexCaption = "SINDEKS";
// The customer's own order number and its caption.
inline constexpr std::string_view kClientOrderCaption = "STRING_NRZAMKLIENTA";
inline constexpr std::string_view kClientOrderNumber = "ZAMV:NR_ZAMOWIENIA_KLIENTA";
inline constexpr std::string_view kRemarks = "ZAMV:UWAGI";
inline constexpr std::string_view kPreparedBy = "SPORZADZIL";
inline constexpr std::string_view kNetPrice = "POZZV:CENA_Z_RABATEM";
// Hidden with CENY 0: every control whose use name starts with this prefix (the price and
// value captions and fields of the caption, item, index and barcode lines, and the vertical
// rules between their columns; fields so named show the view's values by binding, e.g.
// bind("POZZV:CENA_NETTO")), the net price kNetPrice (named after its value, as the picture
// change finds it) and the currency line.
inline constexpr std::string_view kPricedPrefix = "CENA_";
// Hidden with BRUTTO 0: every control whose use name starts with this prefix (the gross fields
// of the index line, which print on a position's first index line only, and the gross total
// with its caption and rule), and the gross totals box.
inline constexpr std::string_view kGrossPrefix = "BRUTTO_";
}  // namespace order_controls

// One position of the order as the view gives it, with the amounts in the printed currency.
struct OrderPosition {
    double id = 0;       // id_pozycji_zamowienia
    double orderId = 0;  // its order
    std::string nazwa;   // POZZV:NAZWA as read (the name on the order)
    std::string indeksKatalogowy;
    std::string indeksHandlowy;
    std::string nazwaIndywidualna;
    std::string indeksIndywidualny;
    std::string artykulNazwa;   // the article's name
    std::string artykulNazwa2;  // the article's name continuation
    std::string zamowiono;      // the quantities as printed ("2,5")
    std::string zrealizowano;
    std::string jednostka;
    std::string kodKreskowy;
    std::string opis;
    Decimal cenaNetto, cenaBrutto, narzut, cenaZRabatem, wartoscNetto, wartoscBrutto;
};

class OrderPrintout : public framework::ReportProcedure {
  public:
    OrderPrintout(std::uint8_t preview, const OrderKind& kind, const report::Layout& layout);

    // The options block as the run left it (INDEKS may have become 3).
    const framework::OpcjeWydrukuQZ& options() const { return o_; }

  protected:
    // Hooks (see the top of this file).
    virtual void opened(report::Report& report) { (void)report; }
    // Whether the column captions print directly before this position (previous: the
    // position printed before it, none for the first). The first position's only, by default.
    virtual bool captionsBefore(const OrderPosition& position, const OrderPosition* previous);
    virtual void serialCodes();

    // For the hooks.
    const OrderKind& kind() const { return kind_; }
    PageFit& pageFit() { return *fit_; }
    // The order's header (ZAMV:): read by warehouse and number when the run starts, and from
    // the view's row when a position of another order of the same number follows.
    static temba::ZAMOWIENIE_V& zamv() { return temba::zamowienieV(); }
    // A band printed as it stands, to the text twin first with the flags given.
    void printPlain(std::string_view band, std::optional<std::uint8_t> first,
                    std::optional<std::uint8_t> second);
    // A band printed through PageFit.PrintBand, to the text twin first with the flags given.
    void printCounted(std::string_view band, std::optional<std::uint8_t> first,
                      std::optional<std::uint8_t> second);
    // The column captions printed directly (not counted by PageFit).
    void printCaptions();
    // How the serial-code lists print: each band to the text twin first (flags 1, 0).
    framework::SerialCodePrint serialCodePrint();
    // The positions printed so far, in print order.
    const std::vector<framework::KolEntry>& kol() const { return kol_; }
    const std::string& numerZam() const { return numerZam_; }
    bool ownNames() const { return ownNames_; }

    // The shape.
    std::string procedureName() const override;
    const report::Layout& layout() const override { return layout_; }
    framework::ViewSpec viewSpec() const override;
    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;
    void afterLastRecord() override;
    std::optional<long long> progressTotal() override;
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override;
    std::string outlookSubject() override;
    framework::TextModePrinter* textModePrinter() override;

  private:
    OrderPosition readPosition() const;
    void askCurrency();
    static std::string baseCurrency();
    bool inBaseCurrency() const;
    bool brutto() const;
    void refreshHeader();
    void customerBlock(report::Report& report);
    void headerValues(report::Report& report);
    void logo(report::Report& report);
    void hidePrices(report::Report& report);
    void netOnly(report::Report& report);
    void printHeaderBands();
    static std::int32_t grownHeight(report::Report& report, std::string_view control,
                                    int spareLines);
    void classifierBand(bool afterPositions);
    void printPosition(OrderPosition& position);
    std::string nameText(OrderPosition& position);
    void setIndeks3();
    void indexLine(const std::string& text);
    void showGross(bool shown);
    void printIndexLines(const OrderPosition& position);
    void printBarcodeAndDescription(const OrderPosition& position);
    void totals();
    void itemLine(std::string_view band, bool countOnly = false);
    framework::TextBand twin(std::optional<std::uint8_t> first,
                             std::optional<std::uint8_t> second) const;

    const OrderKind& kind_;
    const report::Layout& layout_;
    framework::OpcjeWydrukuQZ o_;
    std::string numerZam_;  // NUMER_ZAM, at most 30 characters
    std::string nagZamowienia_;
    std::string walutaWydruku_;  // WalutaWydruku: the printed currency
    std::string sporzadzil_;
    bool headerFound_ = false;
    bool ownNames_ = false;  // "DrukujIndKontr" is "Tak"
    bool started_ = false;   // the header bands printed before the first position
    bool grossPending_ = false;
    std::string lastIndexLine_;
    std::int32_t lp_ = 1;
    std::int32_t pageWidth_ = 0;
    std::optional<PageFit> fit_;
    std::optional<OrderPosition> previous_;
    std::vector<framework::KolEntry> kol_;
    vorrun::ClassifierValues classifierValues_;
};

}  // namespace qv::orders
