// FakturaPROForma_Rap: one order printed as a commercial document in invoice form, the
// pro-forma invoice (203, FAKTURA 1) or the confirmation of the customer's order (205,
// FAKTURA 2). Each order row of ZAMOWIENIE_V of the number in ID_STRING in the current
// warehouse prints one whole document; the options come from OpcjeWydrukuQZ only.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/output_state.h"
#include "framework/printout/printout_lookups.h"
#include "framework/printout/serial_codes.h"
#include "framework/printout_texts.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "framework/routers/order_options.h"
#include "orders/control_style.h"
#include "orders/faktura_proforma_layout.h"
#include "orders/order_printout.h"
#include "orders/orders.h"
#include "orders/page_fit.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/text_functions.h"

namespace qv::orders {
namespace {

using temba::glo;
namespace pf = proforma;

constexpr std::string_view kFirma = "FIRMA";
constexpr std::string_view kNaglowekFirmy = "NAGLOWEKFIRMY";
constexpr std::string_view kCaptions = "NAGLOWEKPOZYCJI";
constexpr std::string_view kItem = "POZYCJE";
constexpr std::string_view kLine = "SEKCJAIKAT";

// The columns of the positions statement, in its order.
enum Col : std::size_t {
    Nazwa,
    Symbol,
    Zamowiono,
    Jednostka,
    CenaNetto,
    Narzut,
    CenaBrutto,
    CenaZRabatem,
    Vat,
    IdPozycji,
    Indeks,
    ArtNazwa2,
    ArtNazwa,
    CenaZRabatemBrutto,
};

// The sort texts of SORTOWANIE 1 to 4; any other value sorts nothing.
std::string sortText(std::uint8_t sortowanie, bool ownNames) {
    switch (sortowanie) {
        case 1:
            return "pz.id_pozycji_zamowienia asc";
        case 2:
            return ownNames ? "pz.nazwa_indywidualna asc,pz.id_pozycji_zamowienia asc"
                            : "pz.nazwa asc,pz.id_pozycji_zamowienia asc";
        case 3:
            return ownNames ? "pz.INDEKS_INDYWIDUALNY asc,pz.id_pozycji_zamowienia asc"
                            : "pz.INDEKS_KATALOGOWY asc,pz.id_pozycji_zamowienia asc";
        case 4:
            return "pz.INDEKS_HANDLOWY asc,pz.id_pozycji_zamowienia asc";
        default:
            return {};
    }
}

Decimal money(std::string_view value) {
    return db::amountValue(value, 2);
}

double number(std::string_view value) {
    return db::amountValue(value, db::kAsWritten).toDouble();
}

class FakturaProForma final : public framework::ReportProcedure {
  public:
    explicit FakturaProForma(std::uint8_t preview) : ReportProcedure(preview) {}

  private:
    std::string procedureName() const override { return "FakturaPROForma_Rap"; }
    const report::Layout& layout() const override { return fakturaProFormaLayout(); }
    framework::ViewSpec viewSpec() const override;
    std::optional<long long> progressTotal() override { return 1; }
    void readVariantParameters() override { o_ = framework::readOpcjeWydrukuQZ(); }
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;
    void afterLastRecord() override;
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override;
    std::string outlookSubject() override { return temba::cutString(nagFaktury_, 49); }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }

    static temba::ZAMOWIENIE_V& zamv() { return temba::zamowienieV(); }
    std::int32_t szerokoscNazwy() const;
    double accountId() const;
    void readAccount();
    void textCaptions(report::Report& r);
    void hideDiscountColumns(report::Report& r);
    void hideSymbolColumn(report::Report& r);
    void refreshOrder();
    bool readCustomer(report::Report& r);
    void askCurrency();
    void printBand(std::string_view band, int width, std::optional<std::uint8_t> first,
                   std::optional<std::uint8_t> second);
    std::string positionsSql() const;
    void printPositions();
    void printPosition(const db::ResultChannel& row);
    void printLines(const std::string& text, std::int32_t width);
    void closing();
    void serialCodes();

    framework::OpcjeWydrukuQZ o_;
    std::string numerZam_;    // NUMER_ZAM
    std::string nagFaktury_;  // NAGFAKTURY
    std::string sporzadzil_;
    std::string rachunek_;  // LOC:RACHUNEK_FIRMY
    std::string symbolWaluty_ = "zł";
    std::string walutaZamowienia_;
    std::string sufiks_;  // SufiksKolumnCen
    bool ownNames_ = false;
    std::int32_t lp_ = 1;
    std::int32_t pageWidth_ = 0;
    std::optional<PageFit> fit_;
    std::vector<framework::KolEntry> kol_;
};

// The orders of the number in the current warehouse, by the key of warehouse and number (two
// orders of one number in the order they were entered).
framework::ViewSpec FakturaProForma::viewSpec() const {
    framework::ViewSpec view;
    view.table = "ZAMOWIENIE_V";
    view.key = "ID_MAGAZYNU,NUMER,ID_ZAMOWIENIA";
    view.filter = "ID_MAGAZYNU=" + std::to_string(glo().ID_MAGAZYNU) + " and NUMER='" +
                  framework::PodwojApostrofy(numerZam_) + "'";
    return view;
}

std::int32_t FakturaProForma::szerokoscNazwy() const {
    return 25 + (o_.SYMBOL == 2 ? 10 : 0) + (o_.UKRYJKOLUMNERABATU == 1 ? 10 : 0);
}

// The order, the employee, the company, its account and bank, and the header text, read once
// before the progress window opens.
void FakturaProForma::prepare() {
    numerZam_ = temba::cutString(clipped(temba::parametryRaportu().ID_STRING.str()), 30);
    if (!clipped(numerZam_).empty()) {
        temba::fetchZamowienieV(glo().ID_MAGAZYNU, numerZam_);
    }
    if (o_.DRUKUJPRACOWNIKA == 1 && zamv().ID_PRACOWNIKA > 0) {
        sporzadzil_ = temba::cutString(
            vorrun::FUNCSQL("select imie_1+' '+nazwisko from pracownik where id_pracownika=" +
                            db::sqlNumber(zamv().ID_PRACOWNIKA)),
            100);
    }
    temba::fetchFirma(glo().ID_FIRMY);
    readAccount();
}

// The company account: the default one of the settings, the warehouse's, the company's own,
// and the order's above them all.
double FakturaProForma::accountId() const {
    double id = glo().ID_KONTA_BANKOWEGO;
    if (glo().ID_KONTA_MAGAZYNU > 0) {
        id = glo().ID_KONTA_MAGAZYNU;
    }
    if (id == 0) {
        id = temba::firma().ID_RACHUNKU;
    }
    if (zamv().ID_RACHUNKU > 0) {
        id = zamv().ID_RACHUNKU;
    }
    return id;
}

// The account and its bank; the account text, with "PL" before it for an order in a foreign
// currency (a virtual account of the customer takes the company account's place).
void FakturaProForma::readAccount() {
    const double id = accountId();
    if (temba::fetchRachunekFirmy(id)) {
        temba::fetchBanki(temba::rachunekFirmy().ID_BANKU);
    } else {
        temba::banki() = temba::BANKI{};
    }
    const auto& rachunek = temba::rachunekFirmy();
    rachunek_ = framework::FormatujNumerRachunku(
        rachunek.LK.str(), rachunek.NUMER_RACHUNKU, 0, 1,
        static_cast<std::int32_t>(std::llround(zamv().ID_KONTRAHENTA)),
        static_cast<std::int32_t>(std::llround(id)));
    if (zamv().DOK_WAL == 1) {
        rachunek_ = "PL" + rachunek_;
    }
    rachunek_ = temba::cutString(rachunek_, 100);
}

void FakturaProForma::printBand(std::string_view band, int width, std::optional<std::uint8_t> first,
                                std::optional<std::uint8_t> second) {
    ReportProcedure::printBand(
        band, framework::TextBand{
                  .width = width, .first = first, .second = second, .pageAreaWidth = pageWidth_});
}

// Opening the report at the first order.
void FakturaProForma::customizeReport(report::Report& r) {
    pageWidth_ = r.body().width;
    fit_.emplace(r);
    fit_->Init(static_cast<int>(o_.FAKTURA == 2 ? 205 : 203));
    o_ = framework::readOpcjeWydrukuQZ();  // with the defaults of a block never loaded

    std::string naglowek;
    framework::PODAJNAGLOWEKMAGAZYNU(zamv().ID_MAGAZYNU, naglowek);
    r.set(order_controls::kHeaderText, naglowek);
    const std::string logo = clipped(temba::firma().PLIK_LOGO);
    if (!logo.empty()) {
        showLogo(r, logo, order_controls::kLogo, order_controls::kHeaderText);
    }
    setWeight(r, "LP", o_.BOLD_NAZWA == 1);
    setWeight(r, "TOWAR", o_.BOLD_NAZWA == 2);
    setWeight(r, "SYMBOLPKWIU", o_.BOLD_NAZWA == 3);
    if (o_.SYMBOL == 1) {
        r.setTextIfPresent("SYMBOL_CAPTION2", "SWW/KU");
    }
    if (o_.FAKTURA == 1) {
        nagFaktury_ = "Faktura PRO Forma wg zam. nr " + clipped(numerZam_);
    } else {
        nagFaktury_ = "Potwierdzenie zamówienia klienta nr " +
                      std::string(zamv().NR_ZAMOWIENIA_KLIENTA.str());
        r.showIfPresent("STRING_TERMIN", true);
        r.showIfPresent("ZAMV:DATA_REALIZACJI", true);
        r.showIfPresent("STRING_DO_FAKTURY", false);
        r.showIfPresent("STRING_KOPIA", false);
    }
    nagFaktury_ = temba::cutString(nagFaktury_, 100);
    shadeBoxes(r, {"BOX_SPRZEDAWCA", "BOX_NABYWCA", "BOX_POZYCJE", "BOX_VAT",
                   order_controls::kSerialCodeBox});
    r.showIfPresent("ZAMV:UWAGI", o_.UWAGI != 0);
    if (o_.IDKLIENTA == 1) {
        r.setTextIfPresent("STRING_NABYWCA",
                           "Nabywca (nr klienta " + db::sqlNumber(zamv().ID_KONTRAHENTA) + ")");
    }
    r.showIfPresent("STRING_SWIFT", o_.KONTOSWIFT == 1);
    r.showIfPresent("BAN:SWIFT", o_.KONTOSWIFT == 1);
    if (o_.UKRYJKOLUMNERABATU == 1) {
        hideDiscountColumns(r);
    } else if (textMode()) {
        r.setTextIfPresent("NARZUT_CAPTION", " Narzut");
    }
    if (o_.SYMBOL == 2) {
        hideSymbolColumn(r);
    }
    if (textMode()) {
        textCaptions(r);
    }
    r.setTitle(clipped(nagFaktury_));
    kol_.clear();
}

// The captions of the text-mode printout, padded so that they stand over their columns.
void FakturaProForma::textCaptions(report::Report& r) {
    r.setTextIfPresent("SYMBOL_CAPTION", "        Symbol");
    r.setTextIfPresent("ILOSC_CAPTION", "    Ilość");
    r.setTextIfPresent("NETTO_CAPTION", "    Wartość");
    r.setTextIfPresent("KWOTA_CAPTION", "     Kwota");
    r.setTextIfPresent("BRUTTO_CAPTION", "    Wartość");
}

// Every control of the table bands that belongs to the column.
template <class F>
void eachOfColumn(report::Report& r, const pf::TableColumn& column, F&& f) {
    for (std::string_view band : pf::kTableBands) {
        for (report::ControlRef c : r.band(band).controls()) {
            const std::string use = c.use();
            if (use.starts_with(column.tag) || use == column.field) {
                f(c);
            }
        }
    }
}

// The name column (its caption, TOWAR and the continuation lines) widened by w.
void widenName(report::Report& r, std::int32_t w) {
    for (std::string_view use : {"NAZWA_CAPTION", "TOWAR", "INDEKSKATALOGOWY"}) {
        report::ControlRef c = r.control(use);
        c.setWidth(c.width() + w);
    }
}

// The price before discount and the discount go; the symbol, quantity and unit columns move
// right by their width and the name column takes it.
void FakturaProForma::hideDiscountColumns(report::Report& r) {
    const std::int32_t w =
        r.control("NARZUT_CAPTION").width() + r.control("CENABR_CAPTION").width();
    for (const pf::TableColumn& column : {pf::kCenaBezRabatu, pf::kNarzut}) {
        eachOfColumn(r, column, [](report::ControlRef c) { c.hide(); });
    }
    for (const pf::TableColumn& column : {pf::kSymbol, pf::kIlosc, pf::kJedn}) {
        eachOfColumn(r, column, [w](report::ControlRef c) { c.setX(c.x() + w); });
    }
    widenName(r, w);
}

// SYMBOL 2: no symbol column; the name column takes its width.
void FakturaProForma::hideSymbolColumn(report::Report& r) {
    const std::int32_t w = r.control("SYMBOL_CAPTION").width();
    eachOfColumn(r, pf::kSymbol, [](report::ControlRef c) { c.hide(); });
    widenName(r, w);
}

// The order's header as the view's row gives it.
void FakturaProForma::refreshOrder() {
    auto& z = zamv();
    z.ID_ZAMOWIENIA = number(field("ID_ZAMOWIENIA"));
    z.ID_MAGAZYNU = number(field("ID_MAGAZYNU"));
    z.NUMER = field("NUMER");
    z.NR_ZAMOWIENIA_KLIENTA = field("NR_ZAMOWIENIA_KLIENTA");
    z.DATA = static_cast<std::int32_t>(number(field("DATA")));
    z.DATA_REALIZACJI = static_cast<std::int32_t>(number(field("DATA_REALIZACJI")));
    z.ID_KONTRAHENTA = number(field("ID_KONTRAHENTA"));
    z.ID_PRACOWNIKA = number(field("ID_PRACOWNIKA"));
    z.ID_RACHUNKU = number(field("ID_RACHUNKU"));
    z.BRUTTO_NETTO = field("BRUTTO_NETTO");
    z.SYM_WAL = field("SYM_WAL");
    z.DOK_WAL = static_cast<std::uint8_t>(number(field("DOK_WAL")));
    z.UWAGI = field("UWAGI");
}

// The buyer at the order's date, his tax number in the EU form for a foreign order when he is
// marked as an EU contractor. False when the customer could not be read (the user was told).
bool FakturaProForma::readCustomer(report::Report& r) {
    if (framework::PodajAdresKontrahenta(zamv().DATA, zamv().ID_KONTRAHENTA) == 1) {
        return false;
    }
    auto& k = temba::kontrahent();
    const bool ue =
        number(vorrun::FUNCSQL("select kontrahentue from kontrahent where id_kontrahenta=" +
                               db::sqlNumber(zamv().ID_KONTRAHENTA))) == 1;
    k.NIP = vorrun::NIPUE(k.NIP, k.SYM_KRAJU, zamv().DOK_WAL == 1 && ue ? 1 : 0);
    r.set("ADRESNABYWCY", temba::cutString(k.ULICA_LOKAL, 100));
    r.set("KON:NAZWA_PELNA", clipped(k.NAZWA_PELNA));
    r.set("KON:KOD_POCZTOWY", clipped(k.KOD_POCZTOWY));
    r.set("KON:MIEJSCOWOSC", clipped(k.MIEJSCOWOSC));
    r.set("KON:NIP", clipped(k.NIP));
    return true;
}

// An order in a foreign currency: the user chooses the currency the amounts print in.
void FakturaProForma::askCurrency() {
    sufiks_.clear();
    walutaZamowienia_.clear();
    symbolWaluty_ = "zł";
    if (zamv().DOK_WAL != 1) {
        return;
    }
    const std::string symbol = clipped(zamv().SYM_WAL.str());
    const int button =
        win::message("W jakiej walucie drukować dokument?", "TOVARIX: Pytanie", win::Icon::Question,
                     "&" + clipped(glo().WAL_BAZOWA) + "|&" + symbol, 1);
    if (button == 2) {
        sufiks_ = "_wal";
        walutaZamowienia_ = symbol;
        symbolWaluty_ = symbol;
    }
}

// One order: the header bands, the positions, the totals and what follows them.
void FakturaProForma::processRecord() {
    refreshOrder();
    auto& r = report();
    r.set("ADRESSPRZEDAWCY", framework::PODAJADRESFIRMY(zamv().DATA));
    if (!readCustomer(r)) {
        endRun(temba::RequestCancelled);
    }
    askCurrency();
    const auto& f = temba::firma();
    const auto& a = temba::adresyFirmy();
    r.set("FIR:NAZWA_PELNA", clipped(f.NAZWA_PELNA));
    r.set("FIR:NIP", clipped(f.NIP));
    r.set("ADRFIR:KOD_POCZTOWY", clipped(a.KOD_POCZTOWY));
    r.set("ADRFIR:MIEJSCOWOSC", clipped(a.MIEJSCOWOSC));
    r.set("BAN:NAZWA", clipped(temba::banki().NAZWA));
    r.set("BAN:SWIFT", clipped(temba::banki().SWIFT));
    r.set("LOC:RACHUNEK_FIRMY", rachunek_);
    r.set("NAGFAKTURY", nagFaktury_);
    r.set("SPORZADZIL", sporzadzil_);
    r.set("WalutaZamowienia", walutaZamowienia_);
    r.set("ZAMV:DATA", std::int64_t{zamv().DATA});
    r.set("ZAMV:DATA_REALIZACJI", std::int64_t{zamv().DATA_REALIZACJI});
    r.set("ZAMV:NUMER", clipped(zamv().NUMER.str()));
    r.set("ZAMV:UWAGI", zamv().UWAGI);
    r.set("TekstStopkiWydruku", std::string(app::outputState().TekstStopkiWydruku.str()));

    fit_->AddBandHeight(kFirma);
    printBand(kFirma, 100, 1, std::nullopt);
    printBand(kNaglowekFirmy, 140, 0, std::nullopt);
    printBand(kCaptions, 100, 1, 1);
    lp_ = 1;
    ownNames_ = vorrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
    printPositions();
    closing();
}

// The positions statement, its pieces in their order; without a sort text there is no order
// clause (a bare " order by " would fail the statement).
std::string FakturaProForma::positionsSql() const {
    std::string sql = "select ";
    sql += ownNames_ ? "pz.nazwa_indywidualna" : "pz.nazwa";
    sql += ",";
    sql += o_.SYMBOL == 0 ? "a.PKWIU" : "a.SWWKU";
    sql += ", pz.ZAMOWIONO, pz.JEDNOSTKA, pz.CENA_NETTO" + sufiks_;
    sql += ", pz.NARZUT, pz.CENA_BRUTTO" + sufiks_;
    sql += ",";
    sql += "pz.CENA_Z_RABATEM" + sufiks_;
    sql += ",pz.VAT,pz.id_pozycji_zamowienia, ";
    if (o_.INDEKS == 1) {
        sql += ownNames_ ? "pz.indeks_indywidualny" : "pz.indeks_katalogowy";
    } else {
        sql += "pz.indeks_handlowy";
    }
    sql += ",a.NAZWA2,a.NAZWA,pz.CENA_Z_RABATEM_BRUTTO" + sufiks_;
    sql += " from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a ";
    sql += " where a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.ID_ZAMOWIENIA=" +
           db::sqlNumber(zamv().ID_ZAMOWIENIA);
    if (const std::string sort = sortText(o_.SORTOWANIE, ownNames_); !sort.empty()) {
        sql += " order by " + sort;
    }
    return sql;
}

// A statement that fails, when it runs or while its rows are read, ends the run without output.
void FakturaProForma::printPositions() {
    const auto failed = [this] {
        vorrun::MSG_OSTRZEZENIE(
            "Wystąpił błąd podczas przygotownia raportu!|Proszę spróbować ponownie wykonać ten "
            "raport.");
        endRun(temba::RequestCancelled);
    };
    const vorrun::CloseSqlAtEnd close;
    if (!vorrun::EXECSQL(positionsSql())) {
        failed();
    }
    while (vorrun::nextRow(db::VAX())) {
        printPosition(db::VAX());
    }
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        failed();
    }
}

// Lines of the text after its first, each in SEKCJAIKAT.
void FakturaProForma::printLines(const std::string& text, std::int32_t width) {
    framework::Wrap lines(text, width);
    do {
        report().set("INDEKSKATALOGOWY", clipped(lines.next()));
        printBand(kLine, 100, 0, 1);
    } while (lines.more());
}

void FakturaProForma::printPosition(const db::ResultChannel& row) {
    auto& r = report();
    std::string symbol = clipped(row.value(Symbol));
    if (symbol == "00.00.00-00.00") {
        symbol.clear();
    }
    const Decimal ilosc = db::amountValue(row.value(Zamowiono), 4);
    std::string iloscText = temba::cutString(ilosc.toPlainString(), 12);
    const std::string stawka = temba::cutString(clipped(row.value(Vat)), 2);
    const Decimal cenaNetto = money(row.value(CenaZRabatem));
    Decimal netto;
    Decimal brutto;
    if (clipped(zamv().BRUTTO_NETTO) == "Netto") {
        netto = (ilosc * cenaNetto).rounded(2);
        brutto = Decimal::fromDouble(vorrun::OBLICZBRUTTO(netto.toDouble(), stawka), 2);
    } else {
        // The gross price as the view gives it (four places): only the product is rounded.
        brutto = (ilosc * db::amountValue(row.value(CenaZRabatemBrutto), 4)).rounded(2);
        netto = Decimal::fromDouble(vorrun::OBLICZNETTO(brutto.toDouble(), stawka), 2);
    }
    r.set("SYMBOLPKWIU", temba::cutString(symbol, 15));
    r.set("JEDN", temba::cutString(row.value(Jednostka), 6));
    r.set("CENANETTOBR", money(row.value(CenaNetto)));
    r.set("NARZUT", money(row.value(Narzut)));
    r.set("CENANETTO", cenaNetto);
    r.set("VATSTAWKA", stawka);
    r.set("NETTO", netto);
    r.set("BRUTTO", brutto);
    r.set("VATKWOTA", brutto - netto);

    const std::string nazwa = row.value(Nazwa);
    const std::string artykul = o_.NIEDRUKUJNAZWYCD == 1 ? std::string() : row.value(ArtNazwa);
    const std::string tekst =
        clipped(nazwa) == clipped(artykul) ? clipped(nazwa + " " + row.value(ArtNazwa2)) : nazwa;
    framework::Wrap name(tekst, szerokoscNazwy());
    r.set("TOWAR", temba::cutString(clipped(name.next()), 100));

    // A long quantity prints smaller, a little below the unit's top.
    report::ControlRef unit = r.control("JEDN");
    report::ControlRef quantity = r.control("ILOSC");
    report::Font font = quantity.font();
    const bool small = clipped(iloscText).size() >= 8;
    font.points = small ? 6 : 8;
    quantity.setFont(font);
    quantity.setY(unit.y() + (small ? 15 : 0));
    r.set("ILOSC", framework::ZamienKropkeNaPrzecinek(iloscText));

    const double id = number(row.value(IdPozycji));
    kol_.push_back({id, temba::cutString(nazwa, 100), row.value(Indeks)});
    r.set("LP", std::int64_t{lp_});
    printBand(kItem, 100, 0, 1);

    setWeight(r, "INDEKSKATALOGOWY", o_.BOLD_NAZWA == 2);
    while (name.more()) {
        r.set("INDEKSKATALOGOWY", clipped(name.next()));
        printBand(kLine, 100, 0, 1);
    }
    setWeight(r, "INDEKSKATALOGOWY", false);
    if (o_.INDEKS != 0) {
        setWeight(r, "INDEKSKATALOGOWY", o_.BOLD_INDEKS == 1);
        printLines(clipped(row.value(Indeks)), 30);
        setWeight(r, "INDEKSKATALOGOWY", false);
    }
    ++lp_;
    if (o_.OPIS_POZYCJI == 1) {
        const std::string opis = temba::cutString(
            vorrun::FUNCSQL("select OPIS from POZYCJA_ZAMOWIENIA_V where ID_POZYCJI_ZAMOWIENIA=" +
                            db::sqlNumber(id)),
            499);
        if (!clipped(opis).empty()) {
            printLines(vorrun::REPLACEPROC2(opis, "\r\n", " "), szerokoscNazwy());
        }
    }
}

// After the positions: the order's stored totals, the amount due, the serial codes, the
// remarks and the signatures.
void FakturaProForma::closing() {
    auto& r = report();
    const std::string id = db::sqlNumber(zamv().ID_ZAMOWIENIA);
    const bool wal = !sufiks_.empty();
    const Decimal netto = money(
        vorrun::FUNCSQL(std::string(wal ? "select WARTOSC_NETTO_WAL" : "select WARTOSC_NETTO") +
                        " from ZAMOWIENIE where id_zamowienia=" + id));
    const Decimal brutto = money(
        vorrun::FUNCSQL(std::string(wal ? "select WARTOSC_BRUTTO_WAL" : "select WARTOSC_BRUTTO") +
                        " from ZAMOWIENIE where id_zamowienia=" + id));
    r.set("SUMA_NETTO", netto);
    r.set("SUMA_VATNETTO", netto);
    r.set("SUMA_VATBRUTTO", brutto);
    r.set("SUMA_VAT_VAT", brutto - netto);
    printBand(clipped(zamv().BRUTTO_NETTO) == "Netto" ? "PODSUMOWANIE" : "PODSUMOWANIEBRUTTO", 100,
              0, 1);
    std::string kwota = clipped(formatPicture(brutto, "@n-16_`2"));
    kwota.erase(0, kwota.find_first_not_of(' '));
    r.set("DOZAPLATYSTR", temba::cutString("DO ZAPŁATY: " + kwota + " " + symbolWaluty_, 50));
    r.set(
        "BRUTTOSLOWNIE",
        temba::cutString("Słownie:" + vorrun::SLOWNIE(brutto.toDouble(), walutaZamowienia_), 200));
    printBand("PODSUMOWANIEVAT", 100, 0, 1);
    printBand("DOZAPLATY", 100, 1, 0);
    if (o_.DRUKUJKODYEGZ == 1) {
        serialCodes();
    }
    if (!clipped(zamv().UWAGI).empty()) {
        printBand("UWAGI", 140, 3, 0);
    }
    printBand("PODPISY", 140, 3, 0);
}

// The serial codes of the positions that have them, numbered by the position.
void FakturaProForma::serialCodes() {
    framework::SerialCodeList list;
    list.statement = [](double id) {
        return framework::serialCodesSql("id_POZYCJI_zamowienia", id);
    };
    list.heading = [this] {
        report().set("STRING54", std::string("Specyfikacja zamówionych egzemplarzy"));
        printBand("ZAMOWIENIA", 100, 1, 0);
    };
    list.numberField = "LP";
    framework::printSerialCodeList(
        {report(), [this](std::string_view band) { printBand(band, 100, 1, 0); }}, kol_, o_.INDEKS,
        list);
}

// After the last page, whatever the output: the e-mail globals and the footer number.
void FakturaProForma::afterLastRecord() {
    setMailGlobals(outlookRecipient(), outlookSubject());
}

// The e-mail goes to the order's customer; the footer number is the order's.
std::string FakturaProForma::outlookRecipient() {
    glo().NUMERSTOPKI = clipped(zamv().NUMER.str());
    return framework::POBIERZEMAILKONTRAHENTA(zamv().ID_KONTRAHENTA);
}

}  // namespace

void FakturaPROForma_Rap(std::uint8_t preview) {
    FakturaProForma(preview).run();
}

}  // namespace qv::orders
