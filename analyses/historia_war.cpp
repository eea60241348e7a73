// PrzychSum_War and RozchSum_War, the option windows of the receipt and issue histories: the
// level of detail, grouping, the contractor limit (one contractor, a classification or a price
// group, each chosen here or asked for before printing), the price basis with the company's
// price list, net or gross, up to four warehouse-document signatures for the detailed level,
// invoiced positions only and one article category. The eighteen keys are read in one order
// and saved in another (HistorySaveOrder). A signature typed that no document type of the
// company has opens the document-type lookup; GLO:KONTEKST holds "Rozchody" from the first
// signature accepted until the window closes.

#include "analyses/historia_war.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "framework/company_price_list.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/option_window_parts.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/variants.h"

namespace qv::analyses {
namespace {

using framework::OptionControl;
using framework::VariantKey;
using framework::option_window::check;
using framework::option_window::joinControls;
using framework::option_window::layout;
using framework::option_window::option;
using framework::option_window::radio;
using temba::Level;
using win::Kind;
namespace key = framework::history;

// The parameter controls.
constexpr std::string_view Szczegoly = "?PAR:SZCZEGOLY";
constexpr std::string_view Grupuj = "?PAR:GRUPUJWKATEGORIE";
constexpr std::string_view GrupujSzczegoly = "?PAR:GRUPUJWKATEGORIE2";
constexpr std::string_view Dostawca = "?PAR:DOSTAWCA";
constexpr std::string_view ZapytajOKontrahenta = "?PAR:ZAPYTAJOKONTRAHENTA";
constexpr std::string_view ZapytajOGrupe = "?PAR:ZAPYTAJOGRUPE";
constexpr std::string_view BruttoNetto = "?PAR:BRUTTONETTO";
constexpr std::string_view ZakupSprzedaz = "?PAR:ZAKUPSPRZEDAZ";
constexpr std::string_view ZapytajOCene = "?PAR:ZAPYTAJOCENE";
constexpr std::string_view Fakturowane = "?PAR:FAKTUROWANE";
constexpr std::array<std::string_view, 4> Sygnatury = {"?PAR:SYG1", "?PAR:SYG2", "?PAR:SYG3",
                                                       "?PAR:SYG4"};

// The controls that show or choose what the window keeps itself.
constexpr std::string_view NazwaKontrahenta = "?NAZWAKONTRAHENTA";
constexpr std::string_view WybierzKontrahenta = "?BUTTON5";
constexpr std::string_view NazwaGrupy = "?NAZWAGRUPY";
constexpr std::string_view WybierzGrupe = "?BUTTON6";
constexpr std::string_view Wycena = "?GROUP2";
constexpr std::string_view NazwaCeny = "?NAZWACENY";
constexpr std::string_view SygnaturyIKategorie = "?GROUP3";
constexpr std::string_view Dokumenty = "?L_DOKUMENTY";
constexpr std::string_view SygnaturyGroup = "?GROUP31";
constexpr std::string_view Kategoria = "?C_KATEGORIA";
constexpr std::string_view NazwaKategorii = "?N_KATEGORIA";
constexpr std::string_view WybierzKategorie = "?BUTTONK";

// The radios of the levels, with the level each stands for.
constexpr std::string_view Poziom2 = "?SZCZEGOLY:Radio2";
constexpr std::string_view Poziom1 = "?SZCZEGOLY:Radio1";
constexpr std::string_view Poziom0 = "?SZCZEGOLY:Radio0";

constexpr std::string_view FolderIcon = "folder.ico";
constexpr std::string_view OwnWarningTitle = "TOVARIX:Ostrzeżenie";
constexpr std::string_view Rozchody = "Rozchody";
constexpr std::size_t NameCharacters = 50;
constexpr std::size_t CategoryNameSize = 30;  // CSTRING(30)
constexpr std::size_t SignatureCharacters = 4;
constexpr std::size_t SignatureKeyCharacters = 3;
// The largest whole number a REAL id holds exactly.
constexpr double MaxId = 9007199254740992.0;

constexpr OptionControl entry(std::string_view use, std::string_view picture,
                              std::string_view parent = {}) {
    return {.kind = Kind::Entry, .use = use, .picture = picture, .parent = parent};
}
constexpr OptionControl button(std::string_view use, std::string_view parent = {}) {
    return layout(Kind::Button, use, "", parent);
}

// Everything up to the price basis's radios, which differ.
constexpr auto Head = std::to_array<OptionControl>({
    option(Szczegoly, key::Szczegoly, "Szczegóły", {}),
    radio(Poziom2, "Tylko kategorie asortymentowe", Szczegoly),
    radio(Poziom1, "Pozycje asortymentowe", Szczegoly),
    radio(Poziom0, "Pozycje asortymentowe i pozycje dokumentów", Szczegoly),
    check(Grupuj, key::GrupujWKategorie, "Grupuj asortyment w kategorie", {}),
    layout(Kind::Option, GrupujSzczegoly, "Grupuj asortyment", {}),
    radio("?GRUPUJWKATEGORIE2:Radio1", "po kategoriach", GrupujSzczegoly),
    radio("?GRUPUJWKATEGORIE2:Radio2", "po kontrahentach", GrupujSzczegoly),
    option(Dostawca, key::Dostawca, "Kontrahent", {}),
    radio("?DOSTAWCA:Radio0", "Wszyscy", Dostawca),
    radio("?DOSTAWCA:Radio1", "Wybrany", Dostawca),
    radio("?DOSTAWCA:Radio2", "Wybrana klasyfikacja", Dostawca),
    radio("?DOSTAWCA:Radio3", "Wybrana grupa cenowa", Dostawca),
    entry(NazwaKontrahenta, "s50"),
    button(WybierzKontrahenta),
    check(ZapytajOKontrahenta, key::ZapytajOKontrahenta, "Zapytaj przed wydrukiem", {}),
    entry(NazwaGrupy, "s50"),
    button(WybierzGrupe),
    check(ZapytajOGrupe, key::ZapytajOGrupe, "Zapytaj przed wydrukiem", {}),
    layout(Kind::Group, Wycena, "Wycena", {}),
    option(BruttoNetto, key::BruttoNetto, "", Wycena),
    radio("?BRUTTONETTO:Radio0", "Netto", BruttoNetto),
    radio("?BRUTTONETTO:Radio1", "Brutto", BruttoNetto),
    option(ZakupSprzedaz, key::ZakupSprzedaz, "", Wycena),
    radio("?ZAKUPSPRZEDAZ:Radio0", "Zakupu", ZakupSprzedaz),
    radio("?ZAKUPSPRZEDAZ:Radio1", "Sprzedaży", ZakupSprzedaz),
});
constexpr auto RealPrices = std::to_array<OptionControl>({
    radio("?ZAKUPSPRZEDAZ:Radio2", "Rzeczywista", ZakupSprzedaz),
});
constexpr auto Prices = std::to_array<OptionControl>({
    layout(Kind::Prompt, "?NAZWACENY:Prompt", "Nazwa ceny", Wycena),
    layout(Kind::DropList, NazwaCeny, "", Wycena),
    check(ZapytajOCene, key::ZapytajOCene, "Zapytaj przed wydrukiem", Wycena),
    layout(Kind::Group, SygnaturyIKategorie, "Sygnatury dok. mag. i kategorie asortymentowe", {}),
});
constexpr std::array<OptionControl, 3> documents(std::string_view caption) {
    return {layout(Kind::Option, Dokumenty, caption, SygnaturyIKategorie),
            radio("?L_DOKUMENTY:Radio0", "Wszystkie", Dokumenty),
            radio("?L_DOKUMENTY:Radio1", "O wybranych sygnaturach", Dokumenty)};
}
constexpr OptionControl signature(std::size_t i, const VariantKey& k) {
    return framework::parameter(entry(Sygnatury[i], "s4", SygnaturyGroup), k);
}
constexpr auto Tail = std::to_array<OptionControl>({
    layout(Kind::Group, SygnaturyGroup, "", SygnaturyIKategorie),
    signature(0, key::Syg1),
    signature(1, key::Syg2),
    signature(2, key::Syg3),
    signature(3, key::Syg4),
    check(Fakturowane, key::Fakturowane, "Fakturowane", SygnaturyIKategorie),
    layout(Kind::Check, Kategoria, "Kategoria asortymentowa", SygnaturyIKategorie),
    entry(NazwaKategorii, "s29", SygnaturyIKategorie),
    button(WybierzKategorie, SygnaturyIKategorie),
});

constexpr auto ReceiptControls = joinControls(Head, Prices, documents("Dokumenty"), Tail);
constexpr auto IssueControls =
    joinControls(Head, RealPrices, Prices, documents("Dokumenty magazynowe"), Tail);

// Where the two windows differ.
struct HistoryWindowKind {
    std::string_view procedure;
    // The receipts' radios "Zakupu", "Sprzedaży" and "Dokumenty"; the issues' add "Rzeczywista"
    // and caption "Dokumenty magazynowe".
    std::span<const OptionControl> controls;
    // The report id that keeps the level at 0 and the two upper levels and the grouping box
    // disabled (the state of deliveries); 0 for none.
    double detailedOnlyReport;
    // The price basis that takes a price list: any but 0 (receipts) or only 1 (issues).
    bool (*pricedFromList)(double basis);
    // The refusals in the run time's own box titled "TOVARIX:Ostrzeżenie" instead of
    // MSG_OSTRZEZENIE.
    bool ownWarningBox;
    // The category's name, the id added.
    std::string_view categoryQuery;
};

constexpr HistoryWindowKind Receipts{
    .procedure = "PrzychSum_War",
    .controls = ReceiptControls,
    .detailedOnlyReport = 59,
    .pricedFromList = [](double basis) { return basis != 0; },
    .ownWarningBox = false,
    .categoryQuery = "select nazwa from kategoria_artykulu with (nolock) where id_kategorii=",
};
constexpr HistoryWindowKind Issues{
    .procedure = "RozchSum_War",
    .controls = IssueControls,
    .detailedOnlyReport = 0,
    .pricedFromList = [](double basis) { return basis == 1; },
    .ownWarningBox = true,
    .categoryQuery = "select nazwa from kategoria_artykulu where id_kategorii=",
};

class HistoriaWar final : public framework::VariantWindow {
  public:
    using VariantWindow::Run;

    HistoriaWar(const HistoryWindowKind& kind, double reportId, double& variantId,
                std::string_view previousName)
        : VariantWindow(std::string(kind.procedure), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), kind.controls),
          kind_(kind) {
        setUp();
    }
    HistoriaWar(const HistoryWindowKind& kind, double reportId,
                framework::VariantIdByValue variantId, std::string_view previousName)
        : VariantWindow(std::string(kind.procedure), "Edycja wariantu", reportId, variantId,
                        std::string(previousName), kind.controls),
          kind_(kind) {
        setUp();
    }

    Level TakeAccepted() override {
        const int field = event().field;
        if (signatureNumber(field) != 0) {
            // The document types of the company, and the context word the lookup is opened
            // with.
            siblings::typDokumentuMagazynowego().ID_FIRMY = temba::glo().ID_FIRMY;
            temba::glo().KONTEKST = std::string(Rozchody);
        }
        idCeny_ = prices_.picked(form(), field, idCeny_);
        const Level level = VariantWindow::TakeAccepted();
        if (level != Level::Benign || Response != 0) {
            return level;
        }
        if (field == form().find(Szczegoly)) {
            followSzczegoly();
        } else if (field == form().find(Dostawca)) {
            idGrupy_ = 0;
            setText(NazwaGrupy, "");
            followKontrahent();
        } else if (field == form().find(ZakupSprzedaz)) {
            followCeny();
        } else if (field == form().find(WybierzKontrahenta)) {
            pickContractor();
        } else if (field == form().find(WybierzGrupe)) {
            pickGroup();
        } else if (field == form().find(Dokumenty)) {
            followDokumenty();
        } else if (signatureNumber(field) != 0) {
            lookUpSignature(signatureNumber(field));
        } else if (field == form().find(Kategoria)) {
            followKategoria();
        } else if (field == form().find(WybierzKategorie)) {
            pickCategory();
        }
        return level;
    }

    Level Kill() override {
        temba::glo().KONTEKST.clear();
        return VariantWindow::Kill();
    }

    // The lookups of the four signature entries: the warehouse-document types.
    int Run(int number, int request) override {
        if (number < 1 || number > static_cast<int>(Sygnatury.size())) {
            return VariantWindow::Run(number, request);
        }
        temba::GLOBALREQUEST = request;
        siblings::TYP_DOKUMENTU_MAGAZYNOWEGO_BRW("");
        return temba::GLOBALRESPONSE;
    }

  protected:
    Level LoadWindow() override {
        prices_.read(form());
        const Level level = VariantWindow::LoadWindow();
        if (level != Level::Benign) {
            return level;
        }
        if (detailedOnly()) {
            for (std::string_view use : {Poziom2, Poziom1, Grupuj}) {
                enable(use, false);
            }
        }
        // The category button follows its box.
        enable(WybierzKategorie, number(Kategoria) == 1);
        return level;
    }

    void loadVariantParameters() override {
        for (const auto& field : framework::HistoryFields) {
            load(field.key(), vorrun::WARTOSCPARAMETRU(field.key().name));
        }
        bool anySignature = false;
        for (std::string_view use : Sygnatury) {
            anySignature = anySignature || !blank(text(use));
        }
        setNumber(Dokumenty, anySignature ? 1 : 0);
        if (storedId(idKategorii_)) {
            setText(NazwaKategorii,
                    temba::cutCString(vorrun::FUNCSQL(std::string(kind_.categoryQuery) +
                                                      db::sqlNumber(idKategorii_)),
                                      CategoryNameSize));
            setNumber(Kategoria, 1);
        }
        if (number(Szczegoly) == 0) {
            setNumber(GrupujSzczegoly, number(Grupuj));
        }
        if (detailedOnly()) {
            setNumber(Szczegoly, 0);
        }
        showNames();
    }

    // The dependent controls, in their order at opening.
    void updateFieldStates() override {
        followSzczegoly();
        followCeny();
        followKontrahent();
    }

    bool checkFields() override {
        const double dostawca = number(Dostawca);
        if (dostawca == 1 && number(ZapytajOKontrahenta) == 0 && idKontrahenta_ == 0) {
            return warn(WybierzKontrahenta, "Proszę wybrać kontrahenta.");
        }
        if ((dostawca == 2 || dostawca == 3) && number(ZapytajOGrupe) == 0 && idGrupy_ == 0) {
            return warn(WybierzGrupe, "Proszę wybrać grupę, klasyfikację kontrahenta.");
        }
        return true;
    }

    void saveVariantParameters() override {
        if (number(Szczegoly) == 0 && number(GrupujSzczegoly) != 0) {
            setNumber(Grupuj, number(GrupujSzczegoly));
        }
        // Only the detailed level limits the documents by signature.
        if (!form().enabled(form().feq(Dokumenty))) {
            clearSignatures();
        }
        for (const VariantKey* k : HistorySaveOrder) {
            if (const double* value = kept(*k)) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, *value);
            } else if (k->type == framework::KeyType::Text) {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, signatureText(useOf(*k)));
            } else {
                vorrun::ZAPISZWARTOSCPARAMETRU(k->name, number(useOf(*k)));
            }
        }
    }

  private:
    void setUp() {
        win::Window& w = form();
        framework::option_window::numberRadios(w);
        w.control(Poziom2).radioValue = "2";
        w.control(Poziom1).radioValue = "1";
        w.control(Poziom0).radioValue = "0";
        w.control("?GRUPUJWKATEGORIE2:Radio1").radioValue = "1";
        w.control("?GRUPUJWKATEGORIE2:Radio2").radioValue = "2";
        for (std::string_view use : {NazwaKontrahenta, NazwaGrupy, NazwaKategorii}) {
            w.control(use).readOnly = true;
        }
        for (std::string_view use : {WybierzKontrahenta, WybierzGrupe, WybierzKategorie}) {
            w.control(use).extra["icon"] = std::string(FolderIcon);
        }
    }

    static bool blank(std::string_view value) {
        return value.find_first_not_of(' ') == std::string_view::npos;
    }

    // An id a record can have; any other names none (and never reaches a statement).
    static bool storedId(double id) { return id > 0 && id <= MaxId; }

    bool detailedOnly() const {
        return kind_.detailedOnlyReport != 0 && reportId() == kind_.detailedOnlyReport;
    }

    // The values the window keeps itself, not a control's.
    double* kept(const VariantKey& k) {
        if (&k == &key::GrupujCenami) {
            return &grupujCenami_;
        }
        if (&k == &key::IdKontrahenta) {
            return &idKontrahenta_;
        }
        if (&k == &key::IdGrupy) {
            return &idGrupy_;
        }
        if (&k == &key::IdCeny) {
            return &idCeny_;
        }
        if (&k == &key::IdKategorii) {
            return &idKategorii_;
        }
        return nullptr;
    }

    std::string_view useOf(const VariantKey& k) const {
        for (const OptionControl& c : kind_.controls) {
            if (c.key == k.name) {
                return c.use;
            }
        }
        return {};
    }

    // One key's value as read into its place; a key never saved reads as 0 or empty.
    void load(const VariantKey& k, const std::string& value) {
        if (double* place = kept(k)) {
            // The ids are whole numbers (a REAL id, a LONG category).
            *place = std::trunc(framework::parameterValue(value));
        } else if (k.type == framework::KeyType::Text) {
            setText(useOf(k), temba::cutString(value, k.cut));
        } else {
            setNumber(useOf(k), framework::parameterValue(value));
        }
    }

    // The names of the chosen contractor, classification or price group and price list, each
    // read by its id; empty for a record that is not there.
    void showNames() {
        std::string contractor;
        if (storedId(idKontrahenta_) && temba::fetchKontrahent(idKontrahenta_)) {
            contractor = temba::kontrahent().NAZWA;
        }
        setText(NazwaKontrahenta, temba::cutString(contractor, NameCharacters));
        std::string group;
        if (storedId(idGrupy_) && number(Dostawca) == 2) {
            group = vorrun::FUNCSQL(
                "select NAZWA from KLASYFIKACJA_KONTRAHENTA where ID_KLASYFIKACJI=" +
                db::sqlNumber(idGrupy_));
        } else if (storedId(idGrupy_) && number(Dostawca) == 3) {
            group = vorrun::FUNCSQL("select NAZWA from GRUPA_KONTRAHENTA where ID_GRUPY=" +
                                    db::sqlNumber(idGrupy_));
        }
        setText(NazwaGrupy, temba::cutString(group, NameCharacters));
        prices_.show(form(), idCeny_);
    }

    // "Szczegoly": the signatures belong to the detailed level (0), the grouping box to one
    // line per article (1); the detailed level groups by category or by contractor.
    void followSzczegoly() {
        enable(Dokumenty, false);
        enable(SygnaturyGroup, false);
        const double level = number(Szczegoly);
        if (level == 1) {
            enable(Grupuj, true);
            enable(GrupujSzczegoly, false);
            setNumber(GrupujSzczegoly, 0);
        } else if (level == 0) {
            enable(GrupujSzczegoly, true);
            enable(Grupuj, false);
            if (number(Grupuj) == 0) {
                setNumber(GrupujSzczegoly, 1);
            }
            enable(Dokumenty, true);
            enable(SygnaturyGroup, number(Dokumenty) == 1);
        } else {
            enable(Grupuj, false);
            setNumber(Grupuj, 0);
            enable(GrupujSzczegoly, false);
            setNumber(GrupujSzczegoly, 0);
        }
    }

    // "Ceny": a price list only for the price bases that take one.
    void followCeny() {
        const bool fromList = kind_.pricedFromList(number(ZakupSprzedaz));
        enable(NazwaCeny, fromList);
        enable(ZapytajOCene, fromList);
        if (!fromList) {
            setNumber(ZapytajOCene, 0);
            idCeny_ = 0;
            prices_.show(form(), idCeny_);
        }
    }

    // "Kontrahent": the contractor's controls for "Wybrany", the group's for a classification
    // or a price group; the others are disabled and cleared.
    void followKontrahent() {
        const double dostawca = number(Dostawca);
        if (dostawca == 0) {
            clearContractor();
            clearGroup();
        } else if (dostawca == 1) {
            enable(WybierzKontrahenta, true);
            enable(ZapytajOKontrahenta, true);
            clearGroup();
        } else if (dostawca == 2 || dostawca == 3) {
            clearContractor();
            enable(WybierzGrupe, true);
            enable(ZapytajOGrupe, true);
        }
    }

    void clearContractor() {
        enable(WybierzKontrahenta, false);
        enable(ZapytajOKontrahenta, false);
        idKontrahenta_ = 0;
        setText(NazwaKontrahenta, "");
        setNumber(ZapytajOKontrahenta, 0);
    }

    void clearGroup() {
        enable(WybierzGrupe, false);
        enable(ZapytajOGrupe, false);
        idGrupy_ = 0;
        setText(NazwaGrupy, "");
        setNumber(ZapytajOGrupe, 0);
    }

    void followDokumenty() {
        const bool chosen = number(Dokumenty) == 1;
        enable(SygnaturyGroup, chosen);
        if (!chosen) {
            clearSignatures();
        }
    }

    void clearSignatures() {
        for (std::string_view use : Sygnatury) {
            setText(use, "");
        }
    }

    void followKategoria() {
        const bool ticked = number(Kategoria) == 1;
        enable(WybierzKategorie, ticked);
        if (!ticked) {
            idKategorii_ = 0;
            setText(NazwaKategorii, "");
        }
    }

    // 1 to 4 for the signature entries, 0 for any other control.
    int signatureNumber(int field) const {
        for (std::size_t i = 0; i < Sygnatury.size(); ++i) {
            if (field == form().find(Sygnatury[i])) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    // What a signature entry holds: at most four characters.
    std::string signatureText(std::string_view use) const {
        return temba::cutString(text(use), SignatureCharacters);
    }

    // A typed signature names a document type of the company by its first three characters;
    // one that names none opens the lookup, and cancelling it keeps the focus on the entry.
    void lookUpSignature(int n) {
        const std::string_view use = Sygnatury[n - 1];
        const std::string typed = signatureText(use);
        if (blank(typed)) {
            return;
        }
        const std::string sygnatura = temba::cutString(typed, SignatureKeyCharacters);
        if (!vorrun::FUNCSQL("select SYGNATURA from TYP_DOKUMENTU_MAGAZYNOWEGO where ID_FIRMY=" +
                             db::sqlNumber(temba::glo().ID_FIRMY) +
                             " and SYGNATURA=" + db::sqlText(sygnatura))
                 .empty()) {
            return;
        }
        if (Run(n, temba::SelectRecord) == temba::RequestCompleted) {
            setText(use, temba::cutString(siblings::typDokumentuMagazynowego().SYGNATURA,
                                          SignatureKeyCharacters));
        } else {
            form().select(form().feq(use));
        }
    }

    void pickContractor() {
        Update();
        temba::GLOBALREQUEST = temba::SelectRecord;
        framework::Kontrahent2_Brw();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            setText(NazwaKontrahenta, temba::cutString(temba::kontrahent().NAZWA, NameCharacters));
        }
        selectAfter(form().feq(WybierzKontrahenta));
    }

    // The classification for "Wybrana klasyfikacja", the price group for "Wybrana grupa
    // cenowa".
    void pickGroup() {
        Update();
        const double dostawca = number(Dostawca);
        if (dostawca == 2) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TYP_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                takeGroup(siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI,
                          siblings::klasyfikacjaKontrahenta().NAZWA);
            }
        } else if (dostawca == 3) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::GRUPA_KONTRAHENTA_BRW();
            if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
                takeGroup(siblings::grupaKontrahenta().ID_GRUPY,
                          siblings::grupaKontrahenta().NAZWA);
            }
        }
        selectAfter(form().feq(WybierzGrupe));
    }

    void takeGroup(double id, const std::string& name) {
        idGrupy_ = id;
        setText(NazwaGrupy, temba::cutString(name, NameCharacters));
    }

    void pickCategory() {
        Update();
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::KATEGORIA_ARTYKULOW_BRW(std::to_string(temba::glo().ID_MAGAZYNU));
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idKategorii_ = siblings::kategoriaArtykulu().ID_KATEGORII;
            setText(NazwaKategorii,
                    temba::cutCString(siblings::kategoriaArtykulu().NAZWA, CategoryNameSize));
        }
    }

    // A refusal: the focus goes to the control and the window stays open.
    bool warn(std::string_view use, std::string_view message) {
        if (!kind_.ownWarningBox) {
            return refuse(use, message);
        }
        win::message(message, OwnWarningTitle, win::Icon::Exclamation, win::button::Ok);
        form().select(form().feq(use));
        return false;
    }

    const HistoryWindowKind& kind_;
    framework::CompanyPriceList prices_{NazwaCeny};
    double grupujCenami_ = 0;
    double idKontrahenta_ = 0;
    double idGrupy_ = 0;
    double idCeny_ = 0;
    double idKategorii_ = 0;
};

}  // namespace

std::string PrzychSum_War(double reportId, double& variantId, std::string_view previousName) {
    HistoriaWar window(Receipts, reportId, variantId, previousName);
    return window.run();
}

std::string RozchSum_War(double reportId, double variantId, std::string_view previousName) {
    HistoriaWar window(Issues, reportId, framework::VariantIdByValue{variantId}, previousName);
    return window.run();
}

}  // namespace qv::analyses
