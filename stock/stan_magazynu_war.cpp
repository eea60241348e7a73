// The stock level report's option window: its controls, the handlers that keep them consistent,
// the company's price lists in a drop list, the calendar, the contractor picker, the checks on
// "Zatwierdź" and the 30 keys in the order the window saves them.

#include "stock/stan_magazynu_war.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/option_window_parts.h"
#include "framework/routers/option_window_registry.h"
#include "framework/variant_window.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/variants.h"
#include "stock/stan_magazynu_params.h"

namespace qv::stock {
namespace {

using framework::OptionControl;
using temba::Level;
using win::Kind;
using namespace framework::option_window;

// The parameter controls, named after the fields they edit.
constexpr std::string_view CoDrukowac = "?PAR:CO_DRUKOWAC";
constexpr std::string_view StanNaDzien = "?PAR:STAN_NA_DZIEN";
constexpr std::string_view DataStanu = "?PAR:DATA_STANU";
constexpr std::string_view Jednostki = "?PAR:JEDNOSTKI";
constexpr std::string_view WariantCen = "?PAR:WARIANT_CEN";
constexpr std::string_view CenaSprzedazy = "?PAR:DRUKUJ_CENE_SPRZEDAZY";
constexpr std::string_view CenaPromocyjna = "?PAR:DRUKUJ_CENE_PROMOCYJNA";
constexpr std::string_view ZapytajOCene = "?PAR:ZAPYTAJ_O_CENE";
constexpr std::string_view WartoscSprzedazy = "?PAR:DRUKUJ_WARTOSC_SPRZEDAZY";
constexpr std::string_view CenyKontrahenta = "?PAR:DRUJUJ_CENY_KONTRAHENTA";
constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZAPYTAJ_O_KONTRAHENTA";
constexpr std::string_view SymbolWaluty = "?PAR:DRUKUJ_SYMBOL_WALUTY";
constexpr std::string_view StanMagazynu = "?PAR:DRUKUJ_STAN_MAGAZYNU";
constexpr std::string_view PomijajZerowe = "?PAR:POMIJAJ_STANY_ZEROWE";
constexpr std::string_view Waga = "?PAR:DRUKUJ_WAGE";
constexpr std::string_view CenyZakupu = "?PAR:DRUKUJ_CENY_ZAKUPU";
constexpr std::string_view WartoscZakupuE = "?PAR:DRUKUJ_WARTOSC_ZAKUPU_E";
constexpr std::string_view WartoscZakupuR = "?PAR:DRUKUJ_WARTOSC_ZAKUPU_R";
constexpr std::string_view Rozbijaj = "?PAR:ROZBIJAJ_NA_DOSTAWY";
constexpr std::string_view Marza = "?PAR:DRUKUJ_MARZE";
constexpr std::string_view StawkiVat = "?PAR:DRUKUJ_STAWKI_VAT";
constexpr std::string_view NrKat = "?PAR:DRUKUJ_NR_KAT";
constexpr std::string_view NrHandl = "?PAR:DRUKUJ_NR_HANDL";
constexpr std::string_view Pkwiu = "?PAR:DRUKUJ_PKWIU";
constexpr std::string_view Swwku = "?PAR:DRUKUJ_SWWKU";
constexpr std::string_view KodKreskowy = "?PAR:DRUKUJ_KOD_KRESKOWY";
constexpr std::string_view Plu = "?PAR:DRUKUJ_PLU";
constexpr std::string_view GrupujKategorie = "?PAR:GRUPUJ_KATEGORIE";

// The controls that are no parameter's own value.
constexpr std::string_view Kalendarz = "?Kalendarz";
constexpr std::string_view NazwaCeny = "?NazwaCeny";
constexpr std::string_view NazwaKontrahenta = "?NazwaKontrahenta";
constexpr std::string_view WybierzKontrahenta = "?WybierzKontrahenta";
constexpr std::string_view CenyGroup = "?GrupaCenySprzedazy";

constexpr std::string_view OfertaHandlowa = "Oferta handlowa";
constexpr std::string_view Aktualny = "Aktualny";
// The purchase price box's caption in the layout, and as the delivery lines re-caption it.
constexpr std::string_view CaptionLayout = "Drukuj kartotekowe ceny zakupu ";
constexpr std::string_view CaptionKartotekowe = "Drukuj kartotekowe ceny zakupu";
constexpr std::string_view CaptionRzeczywiste = "Drukuj rzeczywiste ceny zakupu";
constexpr std::string_view MarkedIcon = "~32redchk.ico";
// The BYTE of a price list's record that puts the mark icon beside it.
constexpr std::string_view CenaMarkColumn = "ZAZNACZONA";
constexpr std::string_view WarningTitle = "TOVARIX:Ostrzeżenie";
constexpr std::string_view DatePicture = "@d17";
// The drop lists open eleven lines deep.
constexpr std::string_view DropDepth = "11";
// The calendar opens this far below its button.
constexpr int CalendarBelow = 15;

constexpr OptionControl box(std::string_view use, std::string_view text,
                            std::string_view parent = {}) {
    return layout(Kind::Check, use, text, parent);
}

// The window in tab order. The date is the one control with a key of its own: a typed date is
// checked against its picture.
constexpr auto Controls = std::to_array<OptionControl>({
    layout(Kind::Prompt, "?PAR:CO_DRUKOWAC:Prompt", "Co drukować", {}),
    layout(Kind::DropList, CoDrukowac, "", {}),
    layout(Kind::Prompt, "?PAR:STAN_NA_DZIEN:Prompt", "Stan na dzień", {}),
    layout(Kind::DropList, StanNaDzien, "", {}),
    layout(Kind::Prompt, "?PAR:DATA_STANU:Prompt", "Data", {}),
    {.kind = Kind::Entry,
     .use = DataStanu,
     .key = stan_magazynu_key::Data_stanu.name,
     .picture = DatePicture},
    layout(Kind::Button, Kalendarz, "...", {}),
    layout(Kind::Option, Jednostki, "Jednostki", {}),
    radio("?JEDNOSTKI:Radio0", "Magazyn.", Jednostki),
    radio("?JEDNOSTKI:Radio1", "Domyśl. sprzedaży", Jednostki),
    radio("?JEDNOSTKI:Radio2", "Domyśl. zakupu", Jednostki),
    layout(Kind::Option, WariantCen, "Wariant cen", {}),
    radio("?WARIANT_CEN:Radio0", "Netto", WariantCen),
    radio("?WARIANT_CEN:Radio1", "Brutto", WariantCen),
    layout(Kind::Group, CenyGroup, "Ceny sprzedaży", {}),
    box(CenaSprzedazy, "Drukuj cenę sprzedaży", CenyGroup),
    box(CenaPromocyjna, "Drukuj cenę promocyjną", CenyGroup),
    layout(Kind::Prompt, "?NazwaCeny:Prompt", "Cena", CenyGroup),
    layout(Kind::DropList, NazwaCeny, "", CenyGroup),
    box(ZapytajOCene, "Zapytaj przed wydrukiem", CenyGroup),
    box(WartoscSprzedazy, "Drukuj wartość sprzedaży", CenyGroup),
    box(CenyKontrahenta, "Drukuj ceny kontrahenta", CenyGroup),
    layout(Kind::Prompt, "?NazwaKontrahenta:Prompt", "Kontrahent", CenyGroup),
    layout(Kind::String, NazwaKontrahenta, "", CenyGroup),
    layout(Kind::Button, WybierzKontrahenta, "...", CenyGroup),
    box(ZapytajOKontrahenta, "Zapytaj przed wydrukiem", CenyGroup),
    box(SymbolWaluty, "Drukuj symbol waluty", CenyGroup),
    box(StanMagazynu, "Drukuj stan magazynu"),
    box(PomijajZerowe, "Pomijaj stany zerowe"),
    box(Waga, "Drukuj wagę"),
    box(CenyZakupu, CaptionLayout),
    box(WartoscZakupuE, "Drukuj wartość zakupu w cenach kartotekowych"),
    box(WartoscZakupuR, "Drukuj wartość zakupu w cenach rzeczywistych"),
    box(Rozbijaj, "Rozbijaj na dostawy"),
    layout(Kind::String, "?Rozbijaj:Linia1", "Jeżeli chcesz wydrukować również ceny", {}),
    layout(Kind::String, "?Rozbijaj:Linia2", " dostaw proszę zaznaczyć opcję:", {}),
    layout(Kind::String, "?Rozbijaj:Linia3", "\"Drukuj kartotekowe ceny zakupu\"", {}),
    box(Marza, "Drukuj marżę"),
    box(StawkiVat, "Drukuj stawki VAT"),
    box(NrKat, "Drukuj numer katalogowy"),
    box(NrHandl, "Drukuj numer handlowy"),
    box(Pkwiu, "Drukuj PKWiU"),
    box(Swwku, "Drukuj SWW/KU"),
    box(KodKreskowy, "Drukuj kod kreskowy"),
    box(Plu, "Drukuj PLU"),
    layout(Kind::Option, GrupujKategorie, "Grupuj kategorie", {}),
    radio("?GRUPUJ_KATEGORIE:Radio0", "Brak grupowania", GrupujKategorie),
    radio("?GRUPUJ_KATEGORIE:Radio1", "Wg kategorii asortymentowych", GrupujKategorie),
    radio("?GRUPUJ_KATEGORIE:Radio2", "Wg kategorii wielopoziomowych", GrupujKategorie),
});

// Where a saved key's value comes from.
enum class Source { Text, Number, Date, IdCeny, IdKontrahenta };

struct SavedKey {
    std::string_view key;
    Source source;
    std::string_view use = {};
};

// The 30 keys in the order "Zatwierdź" saves them.
namespace k = stan_magazynu_key;
constexpr SavedKey SaveOrder[] = {
    {k::Co_drukowac.name, Source::Text, CoDrukowac},
    {k::Drukuj_stan_magazynu.name, Source::Number, StanMagazynu},
    {k::Pomijaj_stany_zerowe.name, Source::Number, PomijajZerowe},
    {k::Stan_na_dzien.name, Source::Text, StanNaDzien},
    {k::Data_stanu.name, Source::Date, DataStanu},
    {k::Wariant_cen.name, Source::Text, WariantCen},
    {k::Drukuj_cene_sprzedazy.name, Source::Number, CenaSprzedazy},
    {k::Drukuj_symbol_waluty.name, Source::Number, SymbolWaluty},
    {k::Id_ceny.name, Source::IdCeny},
    {k::Zapytaj_O_Cene.name, Source::Number, ZapytajOCene},
    {k::Drujuj_ceny_kontrahenta.name, Source::Number, CenyKontrahenta},
    {k::Id_Kontrahenta.name, Source::IdKontrahenta},
    {k::Zapytaj_O_Kontrahenta.name, Source::Number, ZapytajOKontrahenta},
    {k::Drukuj_cene_promocyjna.name, Source::Number, CenaPromocyjna},
    {k::Drukuj_ceny_zakupu.name, Source::Number, CenyZakupu},
    {k::Drukuj_marze.name, Source::Number, Marza},
    {k::Drukuj_stawki_vat.name, Source::Number, StawkiVat},
    {k::Drukuj_nr_kat.name, Source::Number, NrKat},
    {k::Drukuj_nr_handl.name, Source::Number, NrHandl},
    {k::Drukuj_pkwiu.name, Source::Number, Pkwiu},
    {k::Drukuj_swwku.name, Source::Number, Swwku},
    {k::Grupuj_kategorie.name, Source::Number, GrupujKategorie},
    {k::Drukuj_wartosc_zakupu_R.name, Source::Number, WartoscZakupuR},
    {k::Rozbijaj_na_dostawy.name, Source::Number, Rozbijaj},
    {k::Drukuj_wartosc_zakupu_E.name, Source::Number, WartoscZakupuE},
    {k::Drukuj_wartosc_sprzedazy.name, Source::Number, WartoscSprzedazy},
    {k::Drukuj_kod_kreskowy.name, Source::Number, KodKreskowy},
    {k::Jednostki.name, Source::Number, Jednostki},
    {k::Drukuj_plu.name, Source::Number, Plu},
    {k::Waga.name, Source::Number, Waga},
};

// One of the company's price lists in the drop list.
struct PriceList {
    double id = 0;
    std::string name;
};

// The company's price lists in the order of their key (company, price id), each shown with the
// mark icon when its record is marked. A failed statement shows the driver's text and leaves
// the list empty.
std::vector<PriceList> fillPriceLists(win::Control& list) {
    std::vector<PriceList> prices;
    list.rows.clear();
    try {
        auto cursor = db::currentConnection()->run(
            "select ID_CENY, NAZWA, " + std::string(CenaMarkColumn) + " from CENA where ID_FIRMY=" +
            std::to_string(temba::glo().ID_FIRMY) + " order by ID_FIRMY, ID_CENY");
        while (cursor->next()) {
            PriceList price{framework::parameterValue(cursor->text(0)),
                            temba::cutString(cursor->text(1), 50)};
            const bool marked = framework::parameterValue(cursor->text(2)) == 1;
            list.rows.push_back({win::Cell(price.name, marked ? std::string(MarkedIcon) : "")});
            prices.push_back(std::move(price));
        }
    } catch (const db::Error& error) {
        vorrun::MSG_OSTRZEZENIE(error.what());
        list.rows.clear();
        prices.clear();
    }
    return prices;
}

std::string dateText(DayNumber day) {
    return day > 0 ? formatPicture(static_cast<std::int64_t>(day), DatePicture) : std::string();
}

// The day a date entry holds; 0 for a blank or unreadable entry (one that does not fit the
// picture is refused when it is left).
DayNumber dayOf(std::string_view text) {
    const std::optional<std::string> day = tryDeformatPicture(text, DatePicture);
    return day ? static_cast<DayNumber>(framework::parameterValue(*day)) : 0;
}

class StanMagazynuWindow final : public framework::VariantWindow {
  public:
    StanMagazynuWindow(double reportId, double& variantId, std::string_view previousName)
        : VariantWindow("StanMagazynu_War", "Edycja wariantu", reportId, variantId,
                        std::string(previousName), Controls) {
        numberRadios(form());
        form().control("?WARIANT_CEN:Radio0").radioValue = "Netto";
        form().control("?WARIANT_CEN:Radio1").radioValue = "Brutto";
        form().control(CoDrukowac).rows = {lineRow(OfertaHandlowa), lineRow("Stan magazynu")};
        form().control(StanNaDzien).rows = {lineRow(Aktualny), lineRow("Na wybrany dzień")};
        for (std::string_view use : {CoDrukowac, StanNaDzien, NazwaCeny}) {
            form().control(use).extra["drop"] = std::string(DropDepth);
        }
        win::Control& calendar = form().control(Kalendarz);
        calendar.x = 180;
        calendar.y = 40;
        calendar.width = 12;
        calendar.height = 12;
    }

    Level Init() override {
        const Level level = VariantWindow::Init();
        if (level != Level::Benign) {
            return level;
        }
        // Where the window was kept: the price list and the contractor's picker stay disabled
        // without their boxes.
        if (!ticked(CenaSprzedazy)) {
            enable(NazwaCeny, false);
        }
        if (!ticked(CenyKontrahenta)) {
            enable(WybierzKontrahenta, false);
        }
        return level;
    }

    Level TakeAccepted() override {
        const int field = event().field;
        const Level level = VariantWindow::TakeAccepted();
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        Update();
        if (field == form().find(CoDrukowac)) {
            followCoDrukowac();
            followCenySprzedazy(false);
        } else if (field == form().find(StanNaDzien)) {
            followStanNaDzien();
        } else if (field == form().find(Kalendarz)) {
            pickDate();
        } else if (field == form().find(CenaSprzedazy)) {
            enable(NazwaCeny, ticked(CenaSprzedazy));
            followCenySprzedazy(false);
        } else if (field == form().find(ZapytajOCene)) {
            followZapytajOCene();
        } else if (field == form().find(CenyKontrahenta)) {
            enable(WybierzKontrahenta, ticked(CenyKontrahenta));
            followCenyKontrahenta();
        } else if (field == form().find(ZapytajOKontrahenta)) {
            followZapytajOKontrahenta();
        } else if (field == form().find(WybierzKontrahenta)) {
            pickContractor();
        } else if (field == form().find(WartoscZakupuR)) {
            followWartoscZakupuR();
        } else if (field == form().find(Rozbijaj)) {
            captionPurchasePrice();
        }
        return level;
    }

    Level TakeNewSelection() override {
        if (event().field == form().find(NazwaCeny)) {
            takeChosenPrice();
        }
        return VariantWindow::TakeNewSelection();
    }

  protected:
    Level LoadWindow() override {
        prices_ = fillPriceLists(form().control(NazwaCeny));
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        followWartoscZakupuR();
        captionPurchasePrice();
        return level;
    }

    // The variant as the report reads it: a key never saved shows the report's default.
    void loadVariantParameters() override {
        const StanMagazynuParams p = readStanMagazynuParams();
        setChoice(CoDrukowac, p.CO_DRUKOWAC);
        setBox(StanMagazynu, p.DRUKUJ_STAN_MAGAZYNU);
        setBox(PomijajZerowe, p.POMIJAJ_STANY_ZEROWE);
        if (!clipped(p.STAN_NA_DZIEN).empty()) {
            setChoice(StanNaDzien, p.STAN_NA_DZIEN);
            setDate(p.DATA_STANU);
        } else {
            setChoice(StanNaDzien, Aktualny);
            setDate(0);
        }
        setText(WariantCen, clipped(p.WARIANT_CEN));
        setBox(CenaSprzedazy, p.DRUKUJ_CENE_SPRZEDAZY);
        setBox(SymbolWaluty, p.DRUKUJ_SYMBOL_WALUTY);
        idCeny_ = p.ID_CENY;
        setBox(ZapytajOCene, p.ZAPYTAJ_O_CENE);
        setBox(CenyKontrahenta, p.DRUJUJ_CENY_KONTRAHENTA);
        idKontrahenta_ = p.ID_KONTRAHENTA;
        setBox(ZapytajOKontrahenta, p.ZAPYTAJ_O_KONTRAHENTA);
        setBox(CenaPromocyjna, p.DRUKUJ_CENE_PROMOCYJNA);
        setBox(CenyZakupu, p.DRUKUJ_CENY_ZAKUPU);
        setBox(Marza, p.DRUKUJ_MARZE);
        setBox(StawkiVat, p.DRUKUJ_STAWKI_VAT);
        setBox(NrKat, p.DRUKUJ_NR_KAT);
        setBox(NrHandl, p.DRUKUJ_NR_HANDL);
        setBox(Pkwiu, p.DRUKUJ_PKWIU);
        setBox(Swwku, p.DRUKUJ_SWWKU);
        setBox(GrupujKategorie, p.GRUPUJ_KATEGORIE);
        setBox(WartoscZakupuR, p.DRUKUJ_WARTOSC_ZAKUPU_R);
        setBox(Rozbijaj, p.ROZBIJAJ_NA_DOSTAWY);
        setBox(WartoscZakupuE, p.DRUKUJ_WARTOSC_ZAKUPU_E);
        setBox(WartoscSprzedazy, p.DRUKUJ_WARTOSC_SPRZEDAZY);
        setBox(KodKreskowy, p.DRUKUJ_KOD_KRESKOWY);
        setBox(Jednostki, p.JEDNOSTKI);
        setBox(Plu, p.DRUKUJ_PLU);
        setBox(Waga, p.DRUKUJ_WAGE);
    }

    // The dependency handlers, in their order at opening. A saved price list the company still
    // has stays chosen.
    void updateFieldStates() override {
        followCoDrukowac();
        followStanNaDzien();
        followCenySprzedazy(true);
        followCenyKontrahenta();
        followZapytajOCene();
        followZapytajOKontrahenta();
    }

    void saveVariantParameters() override {
        for (const SavedKey& k : SaveOrder) {
            switch (k.source) {
                case Source::Text:
                    vorrun::ZAPISZWARTOSCPARAMETRU(k.key, text(k.use));
                    break;
                case Source::Number:
                    vorrun::ZAPISZWARTOSCPARAMETRU(k.key, number(k.use));
                    break;
                case Source::Date:
                    vorrun::ZAPISZWARTOSCPARAMETRU(k.key, static_cast<double>(date()));
                    break;
                case Source::IdCeny:
                    vorrun::ZAPISZWARTOSCPARAMETRU(k.key, idCeny_);
                    break;
                case Source::IdKontrahenta:
                    vorrun::ZAPISZWARTOSCPARAMETRU(k.key, idKontrahenta_);
                    break;
            }
        }
    }

    bool checkFields() override {
        if (ticked(CenyKontrahenta) && !ticked(ZapytajOKontrahenta) && idKontrahenta_ == 0) {
            return warn(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
        }
        if (clipped(text(StanNaDzien)) != Aktualny && date() == 0) {
            return warn(DataStanu, "Proszę wprowadzić datę.");
        }
        return true;
    }

  private:
    static std::string clipped(std::string_view value) {
        const auto end = value.find_last_not_of(' ');
        return std::string(end == std::string_view::npos ? std::string_view{}
                                                         : value.substr(0, end + 1));
    }

    bool ticked(std::string_view use) const { return number(use) == 1; }
    void setBox(std::string_view use, double value) { setNumber(use, value); }
    // Disables a control and clears its value.
    void disableAndClear(std::string_view use) {
        enable(use, false);
        setNumber(use, 0);
    }

    // A drop list's text and the line that shows it (none for a text it does not offer).
    void setChoice(std::string_view use, std::string_view value) {
        win::Control& list = form().control(use);
        list.value = clipped(value);
        list.current = 0;
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            if (list.rows[i][0].text == list.value) {
                list.current = static_cast<int>(i) + 1;
            }
        }
    }

    DayNumber date() const { return dayOf(text(DataStanu)); }
    void setDate(DayNumber day) { setText(DataStanu, dateText(day)); }

    bool offer() const { return clipped(text(CoDrukowac)) == OfertaHandlowa; }

    // An offer shows no stock: current stock, no stock, purchase or sales columns.
    void followCoDrukowac() {
        if (offer()) {
            enable(StanNaDzien, false);
            setChoice(StanNaDzien, Aktualny);
            enable(DataStanu, false);
            setDate(0);
            enable(Kalendarz, false);
            for (std::string_view use : {StanMagazynu, PomijajZerowe, CenyZakupu, Marza,
                                         WartoscZakupuE, WartoscZakupuR, WartoscSprzedazy}) {
                disableAndClear(use);
            }
            return;
        }
        for (std::string_view use :
             {StanNaDzien, DataStanu, Kalendarz, StanMagazynu, PomijajZerowe, CenyZakupu,
              WartoscZakupuE, WartoscZakupuR, WartoscSprzedazy}) {
            enable(use, true);
        }
    }

    // The date belongs to a chosen stock day; a new choice starts at today.
    void followStanNaDzien() {
        if (clipped(text(StanNaDzien)) == Aktualny) {
            enable(DataStanu, false);
            setDate(0);
            enable(Kalendarz, false);
            return;
        }
        enable(DataStanu, true);
        if (date() == 0) {
            setDate(today());
            enable(Kalendarz, true);
        }
    }

    // The price list, its question, the margin, the promotion and the sales value follow the
    // selling price. The list is put on its first line (at opening: on the saved price list
    // when the company still has it) and told of the new selection, which takes its price.
    void followCenySprzedazy(bool opening) {
        if (ticked(CenaSprzedazy)) {
            enable(NazwaCeny, true);
            enable(ZapytajOCene, true);
            chooseFirstPrice(opening);
            enable(Marza, !offer());
            enable(WartoscSprzedazy, true);
            enable(CenaPromocyjna, true);
            return;
        }
        enable(NazwaCeny, false);
        setChoice(NazwaCeny, "");
        idCeny_ = 0;
        for (std::string_view use : {ZapytajOCene, Marza, CenaPromocyjna}) {
            disableAndClear(use);
        }
    }

    void chooseFirstPrice(bool opening) {
        win::Control& list = form().control(NazwaCeny);
        int line = list.rows.empty() ? 0 : 1;
        for (std::size_t i = 0; opening && i < prices_.size(); ++i) {
            if (idCeny_ != 0 && prices_[i].id == idCeny_) {
                line = static_cast<int>(i) + 1;
            }
        }
        list.current = line;
        list.value = line > 0 ? list.rows[line - 1][0].text : std::string();
        form().post(win::event::NewSelection, list.feq);
    }

    // The drop list's current line becomes the price list of the variant.
    void takeChosenPrice() {
        const win::Control& list = form().control(NazwaCeny);
        if (list.current > 0 && list.current <= static_cast<int>(prices_.size())) {
            idCeny_ = prices_[list.current - 1].id;
            setText(NazwaCeny, prices_[list.current - 1].name);
        }
    }

    // The contractor, its picker and its question follow the contractor's prices.
    void followCenyKontrahenta() {
        if (ticked(CenyKontrahenta)) {
            for (std::string_view use :
                 {NazwaKontrahenta, WybierzKontrahenta, ZapytajOKontrahenta}) {
                enable(use, true);
            }
            if (clipped(text(NazwaKontrahenta)).empty() && idKontrahenta_ > 0 &&
                temba::fetchKontrahent(idKontrahenta_)) {
                setText(NazwaKontrahenta, temba::cutString(temba::kontrahent().NAZWA, 50));
            }
            return;
        }
        enable(NazwaKontrahenta, false);
        setText(NazwaKontrahenta, "");
        idKontrahenta_ = 0;
        enable(WybierzKontrahenta, false);
        disableAndClear(ZapytajOKontrahenta);
    }

    // A price list or contractor asked for before printing is not chosen here.
    void followZapytajOCene() { enable(NazwaCeny, !ticked(ZapytajOCene)); }
    void followZapytajOKontrahenta() { enable(WybierzKontrahenta, !ticked(ZapytajOKontrahenta)); }

    // Delivery lines come with the purchase value at real prices.
    void followWartoscZakupuR() {
        if (ticked(WartoscZakupuR)) {
            enable(Rozbijaj, true);
        } else {
            disableAndClear(Rozbijaj);
        }
    }

    // With delivery lines the purchase price column shows the deliveries' real prices.
    void captionPurchasePrice() {
        form().control(CenyZakupu).text =
            std::string(ticked(Rozbijaj) ? CaptionRzeczywiste : CaptionKartotekowe);
    }

    // The calendar opens under its button's right edge with the date of the entry.
    void pickDate() {
        const win::Control& button = form().control(Kalendarz);
        const win::Window::Geometry& at = form().geometry();
        setDate(vorrun::KALENDARZ(at.x + button.x + button.width,
                                  at.y + button.y + button.height + CalendarBelow, date()));
        selectAfter(button.feq);
    }

    void pickContractor() {
        const int button = form().feq(WybierzKontrahenta);
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            setText(NazwaKontrahenta, temba::cutString(temba::kontrahent().NAZWA, 50));
        }
        selectAfter(button);
    }

    // A warning with the window's own title; the focus goes to the control and the window
    // stays open.
    bool warn(std::string_view use, std::string_view message) {
        win::message(message, WarningTitle, win::Icon::Exclamation, win::button::Ok);
        form().select(form().feq(use));
        return false;
    }

    std::vector<PriceList> prices_;
    double idCeny_ = 0;
    double idKontrahenta_ = 0;
};

}  // namespace

std::string StanMagazynu_War(double reportId, double& variantId, std::string_view previousName) {
    StanMagazynuWindow window(reportId, variantId, previousName);
    return window.run();
}

void registerStanMagazynuWar() {
    framework::registerOptionWindow("StanMagazynu_War", &StanMagazynu_War);
}

}  // namespace qv::stock
