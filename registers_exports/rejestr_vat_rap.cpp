// The four VAT registers on the report-procedure shape. The view yields the company's row;
// the questions, conditions, description, footer, rate columns and rate check are made before
// the progress window opens, and the whole register prints from the main query at the first
// timer tick: one entry per document (its rows, one per VAT code, follow each other), the
// payment-form summary of the sales registers, and the total.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>

#include "app/output_state.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "platform/vorrun/settings.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/adresy_platnikow.h"
#include "registers_exports/rejestr_vat.h"

namespace qv::registers {
namespace {

using temba::glo;
using Kwoty = std::array<Decimal, kMaxStawek>;

// The number under which contractors are marked for these registers. Counting the marks and
// restoring them must use the same one.
constexpr std::int32_t kUzycie = 120;
constexpr const char* kUwagaDostepu =
    "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.";

// Leading blanks go first, then `clipped` treats the end. A text of blanks only has no first
// character to start from and gives an empty string.
std::string leftClipped(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : clipped(text.substr(first));
}

// A day number, an id or a flag of the database.
std::int32_t wholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(db::wholeValue(text));
}

// dd.mm.yy, or eight blanks for no date.
std::string dataKrotka(std::int32_t day) {
    // A missing date gives blanks instead of an empty text, so that the dates printed after it in
    // the same field keep their place.
    if (day <= 0) {
        return std::string(8, ' ');
    }
    const auto date = toCivilDate(day);
    if (!date) {
        return std::string(8, ' ');
    }
    char text[16];
    // Only the last two digits of the year are printed, so 2024 becomes 24. The result has 8
    // characters and fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", date->day, date->month, date->year % 100);
    return text;
}

// Margin as a percentage of net: net 200 and cost 150 give (200 - 150) / 200 * 100 = 25.00. A
// correction with -200 and -150 gives 25.00 as well. Net zero returns 0, because it would be the
// divisor. The quotient keeps 12 places and is rounded to 2 only at the end.
Decimal marza(const Decimal& netto, const Decimal& koszt) {
    if (netto.isZero()) {
        return Decimal(0);
    }
    return (Decimal::divide(netto - koszt, netto, 12) * Decimal(100)).rounded(2);
}

std::string zamienCrLf(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair CR LF becomes one blank, and the extra step skips its LF. A CR or an LF
        // standing alone is copied unchanged.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A row of the payment-form summary.
struct FormaPlatnosci {
    std::string QS_FORMA;
    // QS_M is worked out anew from the running QS_NETTO and QS_K after each addition; percentages
    // of single documents are never added up.
    Decimal QS_NETTO, QS_VAT, QS_BRUTTO, QS_K, QS_M;
    // Indexed by rate column, like kody_.
    Kwoty QS_NA{}, QS_VA{};
};

// The payer as of the issue date.
struct Platnik {
    // The order of these fields matters: platnik fills them by position from the five address
    // columns, and nazwa must stay first because it is the one whose line breaks are replaced.
    std::string nazwa, nip, kod, ulica, miejscowosc;
};

// One object serves one run, since its sums, caches and texts start empty and are not reset.
// readVariantParameters fills w_, prepare turns it into conditions, texts, rate codes and
// statements, customizeReport shapes the opened report, and processRecord prints. While printing,
// wiersz gathers the rows of a document in wpis_, and zakonczDokument adds it to the sums, prints
// it and clears it.
class RejestrVat final : public framework::ReportProcedure {
  public:
    RejestrVat(std::uint8_t preview, RodzajRejestru rodzaj, framework::TextModePrinter* text)
        : ReportProcedure(preview), rodzaj_(rodzaj), text_(text) {}

  protected:
    std::string procedureName() const override {
        switch (rodzaj_) {
            case RodzajRejestru::SprzedazNonMp:
                return "RejestrSprzedazyNONMP_Rap";
            case RodzajRejestru::SprzedazMp:
                return "RejestrSprzedazyMP_Rap";
            case RodzajRejestru::ZakupNonMp:
                return "RejestrZakupuNONMP_Rap";
            case RodzajRejestru::ZakupMp:
                return "RejestrZakupuMP_Rap";
        }
        return {};
    }
    const report::Layout& layout() const override {
        return sprzedaz() ? ukladRejestruSprzedazy(mp()) : ukladRejestruZakupu(mp());
    }
    // processRecord prints the whole register in one go, so the view is narrowed to the current
    // company's row and serves only to start it.
    framework::ViewSpec viewSpec() const override {
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override { return text_; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override {
        // Purchase registers show purchase prices, so the right to see them is checked for the
        // current warehouse before the variant is read. Sales registers skip this check.
        if (!sprzedaz() && vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) != 1) {
            vorrun::MSG_OSTRZEZENIE("Brak uprawnień na oglądanie cen zakupu!");
            endRun(temba::RequestCancelled);
        }
        OdczytWariantuRejestru v;
        readVariant(PolaFiltrowRejestru, v);
        if (sprzedaz()) {
            readVariant(PolaRejestruSprzedazy, v);
        } else {
            readVariant(PolaRejestruZakupu, v);
        }
        // The assignment copies only the WariantRejestru part of `v`. The three ids and the
        // payment-form switch were read as text into the derived struct, so their numbers are
        // still 0 in w_ until the next lines convert them.
        w_ = v;
        w_.IdMagazynu = idZWariantu(v.IdMagazynuTekst);
        w_.IdKontrahenta = idZWariantu(v.IdKontrahentaTekst);
        w_.IdGrupy = idZWariantu(v.IdGrupyTekst);
        w_.DrukujFormePlatnosci =
            static_cast<std::int32_t>(idZWariantu(v.DrukujFormePlatnosciTekst));
    }

    // The order of the steps matters. zapytaj may change the ids in w_, on which the conditions
    // and the description depend. The rate list needs the conditions, the widths need the list,
    // and the final statements need the quoted codes. sprawdzStawki comes last because it runs two
    // of those statements.
    void prepare() override {
        if (sprzedaz()) {
            // Only the sales statements use this id; for a purchase register it stays 0.
            idFzue_ = wholeNumber(vorrun::FUNCSQL(
                "select id_typu from TYP_DOKUMENTU_HANDLOWEGO where sygnatura='FZUE' and "
                "id_firmy=" +
                std::to_string(glo().ID_FIRMY)));
        }
        zapytaj();
        kontekst_ = kontekstRejestru();
        warunki_ = warunkiRejestru(rodzaj_, w_, kontekst_);
        opisz();
        ustawStopke();
        listaStawek();
        szerokosciStawek();
        zapytania_ =
            zapytaniaRejestru(rodzaj_, warunki_, kontekst_, idFzue_, kodyWCudzyslowach(kody_));
        sprawdzStawki();
    }

    void customizeReport(report::Report& r) override;

    void processRecord() override;

  private:
    bool sprzedaz() const {
        return rodzaj_ == RodzajRejestru::SprzedazNonMp || rodzaj_ == RodzajRejestru::SprzedazMp;
    }
    bool mp() const {
        return rodzaj_ == RodzajRejestru::SprzedazMp || rodzaj_ == RodzajRejestru::ZakupMp;
    }
    // Passed together with kUzycie when the saved marks are restored. Both sales registers share
    // one value and both purchase registers the other, whichever method they use.
    std::int32_t zachowane() const { return sprzedaz() ? 10120 : 9120; }

    // A picker left without a choice ends the report.
    static void wymagajWyboru() {
        // Must be called directly after a picker, while GLOBALRESPONSE still holds that picker's
        // answer.
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            throw Przerwany{};
        }
    }
    // Carries no data. It only leaves the middle of zapytaj, so that no further picker opens after
    // one was cancelled, and it is caught there.
    struct Przerwany {};

    void zapytaj();
    KontekstRejestru kontekstRejestru() const;
    void opisz();
    void ustawStopke();
    void listaStawek();
    void szerokosciStawek();
    void sprawdzStawki();
    std::string nazwa(const std::string& sql);

    void kolumnyStawek(report::Report& r);
    void szybkiWydruk(report::Report& r);
    void tylkoPodsumowanie(report::Report& r);
    void pionowo(report::Report& r);
    void tekstowo(report::Report& r);

    void wiersz();
    Platnik platnik(const std::string& id, const std::string& data);
    void zakonczDokument();
    void doPodsumowania(const std::string& kod, bool pierwszy);
    void drukujPodsumowanie();
    void drukujRazem();
    void ustawKwoty(const char* prefix, const Kwoty& netto, const Kwoty& vat);
    int kolumna(const std::string& kod) const;

    RodzajRejestru rodzaj_;
    framework::TextModePrinter* text_;
    WariantRejestru w_;
    std::int32_t idFzue_ = 0;
    KontekstRejestru kontekst_;
    WarunkiRejestru warunki_;
    ZapytaniaRejestru zapytania_;
    // opisy_ and wartosci_ hold the labels and the values of the description, with the same number
    // of line breaks until they are cut.
    std::string opisy_;
    std::string wartosci_;
    // The position of a code here is its column number everywhere: in szerokosci_, in the Kwoty
    // arrays and, plus 1, in the names of the controls. There may be at most kMaxStawek codes, the
    // size of those arrays.
    std::vector<std::string> kody_;
    std::vector<std::int32_t> szerokosci_;

    // The entry being built and the run's sums.
    struct Wpis {
        // nazwaKon, adres, nip, mpZnak and dataRozl are filled for purchases, while linie, koszt
        // and marza are filled for sales; the other fields serve both.
        std::string numer, dataStr, nazwaKon, adres, nip, forma, mpZnak;
        std::vector<std::string> linie;
        std::int32_t dataWyst = 0, dataWplywu = 0, dataRozl = 0;
        Decimal netto, vat, brutto, koszt, marza;
        Kwoty nettoA{}, vatA{};
    } wpis_;
    // The number of the next entry, raised in zakonczDokument.
    std::int32_t lp_ = 1;
    // The id of the document being gathered; 0 means that no row has been read yet.
    double poprzedni_ = 0;
    Decimal sNetto_, sVat_, sBrutto_, sKoszt_, sMarza_;
    Kwoty sNettoA_{}, sVatA_{};
    std::vector<FormaPlatnosci> formy_;
    // Payers already found, by the key of payer and day, so that further VAT rows and documents of
    // the same payer and day need no new lookup.
    std::unordered_map<std::string, Platnik> platnicy_;
    // Set only while the main query is being read. platnik tests it, because it may hold nothing,
    // and then asks the database directly.
    std::unique_ptr<AdresyPlatnikow> adresy_;
};

// Takes a snapshot of the globals, so that the functions building conditions and statements depend
// on their arguments alone.
KontekstRejestru RejestrVat::kontekstRejestru() const {
    const auto& p = temba::parametryRaportu();
    KontekstRejestru k;
    k.kontekst = p.KONTEKST.str();
    k.filtr = p.FILTR.str();
    k.filtrSql = p.FILTRSQL.str();
    k.order = p.ORDER.str();
    k.filtrDostepu = temba::filtryDostepu().HANDLOWE;
    k.firma = glo().ID_FIRMY;
    k.uzytkownik = glo().ID_UZYTKOWNIKA;
    k.magazyn = glo().ID_MAGAZYNU;
    k.od = glo().DATA_OD_LOC;
    k.doDnia = glo().DATA_DO_LOC;
    return k;
}

void RejestrVat::zapytaj() {
    try {
        // Both kinds of group end up in IdGrupy, and Dostawca tells which one it is: 2 a
        // classification, 3 a price group. With any other Dostawca the question is skipped even
        // when the variant asks for it.
        if (w_.ZapytajOGrupe == 1 && (w_.Dostawca == 2 || w_.Dostawca == 3)) {
            // The request is set again before each picker in this method, so that each one opens
            // for choosing a record whatever the previous one left behind.
            temba::GLOBALREQUEST = temba::SelectRecord;
            if (w_.Dostawca == 2) {
                siblings::TYP_KONTRAHENTA_BRW();
                wymagajWyboru();
                w_.IdGrupy = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
            } else {
                siblings::GRUPA_KONTRAHENTA_BRW();
                wymagajWyboru();
                w_.IdGrupy = siblings::grupaKontrahenta().ID_GRUPY;
            }
        }
        if (w_.ZapytajOKontrahenta == 1) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            framework::Kontrahent2_Brw();
            wymagajWyboru();
            // -1 stands for "the marked contractors": if at least one is marked, the marks decide,
            // and the record on which the picker was left is ignored.
            w_.IdKontrahenta =
                vorrun::ILEZAZNACZONYCH(kUzycie) > 0 ? -1 : temba::kontrahent().ID_KONTRAHENTA;
        } else if (w_.IdKontrahenta == -1) {
            // A saved variant holds only the -1, not the contractors behind it, so their marks are
            // brought back before the conditions and the description's count use them.
            vorrun::PRZYWROC_TOVARIX_ZAZNACZONE(kUzycie, zachowane());
        }
        if (w_.ZapytajOMagazyn == 1) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::MAGAZYN_BRW(glo().ID_FIRMY);
            wymagajWyboru();
            w_.IdMagazynu = siblings::magazyn().ID_MAGAZYNU;
        }
    } catch (const Przerwany&) {
        // A cancelled picker cancels the whole report; no default takes the place of the choice.
        endRun(temba::RequestCancelled);
    }
    // Magazyny 0 means the current warehouse, so it overrides an id saved in the variant or just
    // picked.
    if (w_.Magazyny == 0) {
        w_.IdMagazynu = glo().ID_MAGAZYNU;
    }
}

// A name for the description; a failed lookup stops with the driver's text.
std::string RejestrVat::nazwa(const std::string& sql) {
    std::string text = vorrun::FUNCSQL(sql);
    // Only a driver error stops the run. A lookup that finds nothing gives an empty name, and the
    // callers decide how to show it.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    return clipped(text);
}

void RejestrVat::opisz() {
    std::vector<std::pair<std::string, std::string>> linie;
    // A failed fetch stops the run only when it left an error text; a company row that was merely
    // not found does not.
    if (!temba::fetchFirma(glo().ID_FIRMY) && !temba::lastFetchError().empty()) {
        stopOnFailure(temba::lastFetchError());
    }
    const std::string nazwaFirmy = clipped(temba::firma().NAZWA_PELNA);
    const std::string nipFirmy = clipped(temba::firma().NIP);
    linie.emplace_back("Firma:", nazwaFirmy + " (NIP " + nipFirmy + ")");
    std::string magazyn;
    switch (w_.Magazyny) {
        case 1:
            magazyn = "Wszystkie magazyny";
            break;
        case 2:
            // The ids are held as double, and the cast keeps decimals out of the statement: 5 is
            // written as "5" and not as "5.000000".
            magazyn = nazwa("select nazwa from MAGAZYN where id_magazynu=" +
                            std::to_string(static_cast<long long>(w_.IdMagazynu)));
            break;
        default:
            magazyn = "Aktualny (" +
                      nazwa("select nazwa from MAGAZYN where id_magazynu=" +
                            std::to_string(glo().ID_MAGAZYNU)) +
                      ")";
    }
    linie.emplace_back("Magazyn:", magazyn);
    linie.emplace_back("Zakres dat:", glo().ZAKRESOPIS);
    std::string kontrahent;
    const std::string grupa = std::to_string(static_cast<long long>(w_.IdGrupy));
    switch (w_.Dostawca) {
        case 0:
            kontrahent = "Wszyscy kontrahenci";
            break;
        case 1:
            // For the marked contractors the description gives their number instead of a name.
            kontrahent = w_.IdKontrahenta == -1
                             ? "Zaznaczeni kontrahenci (" +
                                   std::to_string(vorrun::ILEZAZNACZONYCH(kUzycie)) + ")"
                             : nazwa("select nazwa from KONTRAHENT where id_kontrahenta=" +
                                     std::to_string(static_cast<long long>(w_.IdKontrahenta)));
            break;
        case 2: {
            const std::string n =
                nazwa("select nazwa from KLASYFIKACJA_KONTRAHENTA where id_klasyfikacji=" + grupa);
            // An unknown classification leaves the value empty instead of printing empty brackets.
            // The "Kontrahent:" label is still added below, so the labels and the values stay
            // paired. The price group is handled in the same way.
            kontrahent = n.empty() ? std::string() : "Klasyfikacja kontrahenta (" + n + ")";
            break;
        }
        case 3: {
            const std::string n =
                nazwa("select nazwa from GRUPA_KONTRAHENTA where id_grupy=" + grupa);
            kontrahent = n.empty() ? std::string() : "Grupa cenowa kontrahenta (" + n + ")";
            break;
        }
        default:
            break;
    }
    linie.emplace_back("Kontrahent:", kontrahent);
    if (w_.KOREKTY == 1) {
        linie.emplace_back("Uwagi:", "Bez dokumentów korekt");
    }
    if (!clipped(temba::filtryDostepu().HANDLOWE).empty()) {
        linie.emplace_back("UWAGA:", kUwagaDostepu);
    }
    for (const auto& [opis, wartosc] : linie) {
        // The break goes in front of every pair but the first, and into both texts at once; a
        // break in only one of them would shift every later value against its label.
        if (!opisy_.empty() || !wartosci_.empty()) {
            opisy_ += "\r\n";
            wartosci_ += "\r\n";
        }
        opisy_ += opis;
        wartosci_ += wartosc;
    }
    // All six labels with their five breaks take 48 + 10 = 58 characters, so only the values can
    // reach their limit, for example through a long company name.
    opisy_ = temba::cutString(opisy_, 199);
    wartosci_ = temba::cutString(wartosci_, 1000);
}

void RejestrVat::ustawStopke() {
    const std::string nip = temba::fetchFirma(glo().ID_FIRMY) ? temba::firma().NIP : std::string();
    auto& g = glo();
    // The extended text is stored back as the program's default, so the next report starts from
    // it. This relies on stopkaZNipem not adding the NIP a second time.
    g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = stopkaZNipem(g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY, nip);
    app::outputState().TekstStopkiWydruku = g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY;
}

// Fills kody_ and thereby decides how many rate columns are printed. An unknown StawkiVat or a
// failed query leaves it empty, and the register then prints without rate columns.
void RejestrVat::listaStawek() {
    std::string sql;
    switch (w_.StawkiVat) {
        case 0:
            // The rate codes are not known yet, so an empty quoted code stands in for the list and
            // only stawkiUzyte is taken from the result. prepare builds the full set again once
            // kody_ is filled.
            sql = zapytaniaRejestru(rodzaj_, warunki_, kontekst_, idFzue_, "''").stawkiUzyte;
            break;
        case 1:
            sql = "select kod_vat from stawka_vat where aktywny=1 order by stawka desc,kod_vat";
            break;
        case 2:
            // StawkiVat 2 takes the codes typed into the variant, so an empty text is reported and
            // cancels the run.
            if (w_.Stawki.empty()) {
                vorrun::MSG_OSTRZEZENIE("Proszę wpisać stawki vat w wariancie wydruku!");
                endRun(temba::RequestCancelled);
            }
            kody_ = kodyZTekstu(w_.Stawki);
            return;
        default:
            return;
    }
    if (!vorrun::ESQL2(sql)) {
        return;  // no rate columns
    }
    // The size is tested before the next row is fetched, so reading stops at 10 codes and the
    // Kwoty arrays are never indexed past their end.
    while (kody_.size() < kMaxStawek && vorrun::nextRow(db::VAX2())) {
        kody_.push_back(temba::cutString(clipped(db::VAX2().value(0)), 4));
    }
    vorrun::CLOSESQL2();
}

// Each rate column as wide as its net total's text, at least 10; every total in one pass.
void RejestrVat::szerokosciStawek() {
    std::vector<std::string> sumy(kody_.size());
    // The width query needs at least one code, so without codes it is not run and szerokosci_
    // stays empty too.
    if (!kody_.empty()) {
        try {
            auto cursor =
                db::currentConnection()->run(zapytanieSzerokosci(rodzaj_, warunki_, kody_));
            if (cursor->next()) {
                for (std::size_t k = 0; k < kody_.size(); ++k) {
                    // Result column k belongs to kody_[k], because the query is built from the
                    // same list in the same order.
                    sumy[k] = cursor->text(static_cast<int>(k));
                }
            }
        } catch (const db::Error&) {
            // No totals: every column at its narrowest.
        }
    }
    // A total of "1234567.89" has 10 characters and keeps the minimum of 10, while "-1234567.89"
    // gives 11. The loop adds one width per code even when the query failed, so szerokosci_ always
    // matches kody_ in length.
    for (const std::string& suma : sumy) {
        szerokosci_.push_back(
            std::max<std::int32_t>(static_cast<std::int32_t>(clipped(suma).size()), 10));
    }
}

void RejestrVat::sprawdzStawki() {
    // An empty selection needs no warning, so the second count is made only when there are rows.
    const std::string wszystkie = vorrun::FUNCSQL(zapytania_.licznik);
    if (wholeNumber(wszystkie) <= 0) {
        return;
    }
    // This is only a warning and the report goes on. Rows with other rates have no column; in the
    // cash-method sales register they are missing from the document's net and VAT too, because
    // wiersz adds those up from the columns.
    if (wholeNumber(vorrun::FUNCSQL(zapytania_.licznikPozycji)) > 0) {
        vorrun::MSG_OSTRZEZENIE(
            "Na rejestrze istnieją dokumenty,|których stawki vat na pozycjach są|inne niż "
            "wybrane w wariancie wydruku!");
    }
}

// The comparison is exact. Rows of a code that is not listed get -1, and the callers then leave
// their amounts out of the rate columns. If a code was typed twice, the first column takes the
// amounts and the second stays at zero.
int RejestrVat::kolumna(const std::string& kod) const {
    for (std::size_t k = 0; k < kody_.size(); ++k) {
        if (kody_[k] == kod) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// ---- Layout when the report opens ----

constexpr framework::TextBand kPasmoNaglowka{100, 1, 1};
constexpr framework::TextBand kPasmoKolumn{100, 1, std::nullopt};
constexpr framework::TextBand kPasmoDanych{100, 0, std::nullopt};

// The description was joined with CR LF; dropping the CR leaves the single LF between its lines.
std::string naLinie(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// The steps build on each other: text-mode captions and the payment-form column come first, then
// the rate columns widen the boxes, then tylkoPodsumowanie moves what is already there, including
// those columns, and pionowo comes last because it places the footer from the final body.
void RejestrVat::customizeReport(report::Report& r) {
    shadeBoxes(r, {"BOXNAGLOWKA", "BOXRAZEM"});
    if (sprzedaz()) {
        r.control("BOXFORMY").setFill(report::kNoColour);
    }
    r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
    r.set("OPISY", naLinie(opisy_));
    r.set("WARTOSCI", naLinie(wartosci_));
    r.set("TEKSTSTOPKI", std::string(app::outputState().TekstStopkiWydruku.str()));
    r.set("CPCSPGOFPGSTR", std::string());
    if (glo().DRUKUJTEKSTOWO == 1) {
        report::Rect body = r.body();
        // y is kept before body.y is cleared, because both the height and the footer are shifted
        // by it: the body goes from y 400 to 0 and its height from 7300 to 6900, and the footer
        // from 7750 to 7350.
        const std::int32_t y = body.y;
        body.y = 0;
        body.height -= y;
        r.setBody(body);
        r.band("STOPKA").setY(r.band("STOPKA").y() - y);
        if (app::outputState().GrafikaWWydrukuSzybkim == 0) {
            for (const char* use : {"TEKSTSTOPKI", "STRONA", "REPORTPAGENUMBER", "STRONAPRZEZ",
                                    "CPCSPGOFPGSTR", "LINIASTOPKI"}) {
                r.control(use).hide();
            }
        }
    }
    if (textMode()) {
        tekstowo(r);
    }
    // Any value other than 1 removes the payment form from the entries. In text mode the caption
    // is kept as five blanks, while in a graphic printout it is hidden.
    if (w_.DrukujFormePlatnosci != 1) {
        r.control("FORMA_PLATNOSCI").hide();
        if (textMode()) {
            r.control("FORMA_C").setText("     ");
        } else {
            r.control("FORMA_C").hide();
        }
    }
    kolumnyStawek(r);
    if (sprzedaz() && w_.FormyPlatnosci == 2) {
        tylkoPodsumowanie(r);
    }
    if (w_.Orientacja == 1) {
        pionowo(r);
    }
}

// The blanks inside these captions are printed characters that set where the words stand, so they
// must not be trimmed. The cash-method purchase register keeps the NUMER_C caption of its layout.
void RejestrVat::tekstowo(report::Report& r) {
    switch (rodzaj_) {
        case RodzajRejestru::SprzedazNonMp:
            r.control("PLATNIK_C").setText("                  Nazwa płatnika, Numer NIP");
            r.control("NETTO_C").setText(" Suma  netto");
            r.control("BRUTTO_C").setText("Suma  brutto");
            r.control("NUMER_C").setText("  Numer dokumentu   ");
            break;
        case RodzajRejestru::SprzedazMp:
            r.control("PLATNIK_C").setText("                     Nazwa płatnika, Numer NIP");
            r.control("NETTO_C").setText(" Suma netto");
            r.control("BRUTTO_C").setText("Suma brutto");
            r.control("NUMER_C").setText("  Numer dokumentu   ");
            break;
        case RodzajRejestru::ZakupNonMp:
            r.control("PLATNIK_C").setText("                     Nazwa kontrahenta, Numer NIP");
            r.control("NETTO_C").setText(" Suma  netto");
            r.control("BRUTTO_C").setText("Suma  brutto");
            r.control("NUMER_C").setText("    Numer dokumentu zakupu    ");
            break;
        case RodzajRejestru::ZakupMp:
            r.control("PLATNIK_C").setText("                     Nazwa kontrahenta, Numer NIP");
            r.control("NETTO_C").setText(" Suma netto");
            r.control("BRUTTO_C").setText("Suma brutto");
            break;
    }
}

// A rate caption in text mode is padded on the left to the rate's width.
std::string podpisStawki(const std::string& text, std::int32_t width, bool tekstowo) {
    // Counts characters instead of bytes: in UTF-8 every byte of the form 10xxxxxx continues a
    // character and is skipped, so a Polish letter of two bytes counts as 1.
    std::size_t length = 0;
    for (char c : text) {
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // The test also protects the subtraction below, which is unsigned and would wrap round for a
    // caption longer than the width. "Stawka 23" has 9 characters, so a width of 10 puts one blank
    // in front.
    if (!tekstowo || length >= static_cast<std::size_t>(width)) {
        return text;
    }
    return std::string(static_cast<std::size_t>(width) - length, ' ') + text;
}

void RejestrVat::kolumnyStawek(report::Report& r) {
    // The qualifier is needed because the member function of the same name hides the free one.
    const KolumnyStawek kol = registers::kolumnyStawek(rodzaj_);
    // The lower row of the entry starts at 146 in the sales layout and at 156 in the purchase one,
    // and the VAT fields must stand level with WARTOSCVAT.
    const std::int32_t vatY = sprzedaz() ? 146 : 156;
    const std::int32_t pozycja = r.band("POZYCJAA").height();
    auto pole = [](std::string use, report::Rect at, std::string picture, bool bold) {
        report::String field{std::move(use), at, std::move(picture), report::Align::Right,
                             framework::printout::arial(8, bold)};
        return report::Control(field);
    };
    auto podpis = [](std::string use, report::Rect at, std::string text) {
        return report::Control(report::Caption{std::move(use), at, std::move(text),
                                               report::Align::Center,
                                               framework::printout::arial(8, true)});
    };
    auto linia = [](std::string use, report::Rect at) {
        return report::Control(report::Line{std::move(use), at});
    };
    const std::size_t n = kody_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Columns follow each other without gaps, the third one starting at x0 + 2 * w. Each is
        // closed on its right by a rule at x + w, which is also where the next one begins.
        const std::int32_t x = kol.x0 + kol.w * static_cast<std::int32_t>(i);
        // Control names count from 1 while kody_ counts from 0. ustawKwoty builds the same names
        // to fill the fields, so the two must change together.
        const std::string nr = std::to_string(i + 1);
        // The picture gets one place more than the widest total: a width of 10 gives "@n-11_`2".
        const std::string picture = "@n-" + std::to_string(szerokosci_[i] + 1) + "_`2";
        r.create("NAGLOWEKA",
                 podpis("STAWKA_C" + nr, {x, 52, kol.w, 156},
                        podpisStawki("Stawka " + kody_[i], szerokosci_[i], textMode())));
        r.create("NAGLOWEKA", podpis("VAT_C" + nr, {x, 313, kol.w, 156},
                                     podpisStawki("VAT " + kody_[i], szerokosci_[i], textMode())));
        r.create("NAGLOWEKA", linia("NAGLN_S" + nr, {x + kol.w, 0, 0, 521}));
        r.create("POZYCJAA", pole("NETTOA" + nr, {x, 0, kol.w - 52, 156}, picture, false));
        r.create("POZYCJAA", pole("VATA" + nr, {x, vatY, kol.w - 52, 156}, picture, false));
        r.create("POZYCJAA", linia("POZLN_S" + nr, {x + kol.w, 0, 0, pozycja}));
        // The continuation and payment-form bands exist only in the sales layout, so creating
        // controls in them must stay behind this test.
        if (sprzedaz()) {
            r.create("POZYCJAACD", linia("CDLN_S" + nr, {x + kol.w, 0, 0, 156}));
            r.create("PODSUMOWANIEB", pole("QS_NA" + nr, {x, 0, kol.w - 52, 156}, picture, true));
            r.create("PODSUMOWANIEB", pole("QS_VA" + nr, {x, 156, kol.w - 52, 156}, picture, true));
            r.create("PODSUMOWANIEB", linia("FORMLN_S" + nr, {x + kol.w, 0, 0, 313}));
        }
        r.create("PODSUMOWANIEA", pole("SNETTOA" + nr, {x, 0, kol.w - 52, 156}, picture, true));
        r.create("PODSUMOWANIEA", pole("SVATA" + nr, {x, 156, kol.w - 52, 156}, picture, true));
        r.create("PODSUMOWANIEA", linia("RAZEMLN_S" + nr, {x + kol.w, 0, 0, 313}));
    }
    std::int32_t kolumny = static_cast<std::int32_t>(n);
    // Margin and own cost share one extra column, the margin in the upper row and the cost below
    // it, so the column is added when at least one of them is printed and it is counted once.
    if (sprzedaz() && (w_.NieDrukujMarzy == 0 || w_.NieDrukujKosztu == 0)) {
        const std::int32_t x = kol.x0 + kol.w * static_cast<std::int32_t>(n);
        const std::string picture = "@n-12_`2";
        const bool marza = w_.NieDrukujMarzy == 0;
        if (marza) {
            r.create("NAGLOWEKA", podpis("MARZA_C", {x, 52, kol.w, 156}, "Marża [ % ]"));
            r.create("POZYCJAA", pole("MARZA", {x, 0, kol.w - 52, 156}, picture, false));
            r.create("PODSUMOWANIEB", pole("QS_M", {x, 0, kol.w - 52, 156}, picture, true));
            r.create("PODSUMOWANIEA", pole("S_MARZA", {x, 0, kol.w - 52, 156}, picture, true));
            r.create("POZYCJAA", linia("POZLN_M", {x + kol.w, 0, 0, 292}));
            r.create("POZYCJAACD", linia("CDLN_M", {x + kol.w, 0, 0, 156}));
        }
        if (w_.NieDrukujKosztu == 0) {
            // The rows of the cost in the header, the entry and the summaries. With the margin
            // printed it takes the lower ones (313, 146, 156); alone it moves up to the rows the
            // margin would have had (52, 0, 0).
            const std::int32_t h = marza ? 313 : 52;
            const std::int32_t y = marza ? 146 : 0;
            const std::int32_t s = marza ? 156 : 0;
            r.create("NAGLOWEKA", podpis("KOSZT_C", {x, h, kol.w, 156}, "Koszt włas."));
            r.create("POZYCJAA", pole("KOSZTNETTO", {x, y, kol.w - 52, 156}, picture, false));
            r.create("PODSUMOWANIEB", pole("QS_K", {x, s, kol.w - 52, 156}, picture, true));
            r.create("PODSUMOWANIEA", pole("S_KOSZT", {x, s, kol.w - 52, 156}, picture, true));
            // With the margin printed, CDLN_M already closes this column in the continuation band,
            // so the cost adds its own rule there only when it stands alone.
            if (!marza) {
                r.create("NAGLOWEKA", linia("NAGLN_K", {x + kol.w, 0, 0, 521}));
                r.create("POZYCJAACD", linia("CDLN_K", {x + kol.w, 0, 0, 156}));
            }
        }
        ++kolumny;
    }
    // All horizontal parts grow by the same amount so that they still end together: three rate
    // codes and the shared margin and cost column make 4 * w.
    const std::int32_t wiecej = kol.w * kolumny;
    std::vector<const char*> rosnace = {"BOXNAGLOWKA", "LINIASRODEK", "LINIAPOZ", "BOXRAZEM",
                                        "LINIARAZEM"};
    if (sprzedaz()) {
        rosnace.push_back("BOXFORMY");
        rosnace.push_back("LINIAFORMY");
    }
    for (const char* use : rosnace) {
        report::ControlRef c = r.control(use);
        c.setWidth(c.width() + wiecej);
    }
}

// Only the payment-form summary: the entries' columns go and the summary bands move left.
void RejestrVat::tylkoPodsumowanie(report::Report& r) {
    for (const char* use : {"LP_C", "NUMER_C", "DATA_C", "LP2_C", "LN1", "LN2"}) {
        r.control(use).hide();
    }
    r.control("PLATNIK_C").setText("XXXXXXXXXX");
    r.control("ADRES_C").setText("XXXXXXXXXX");
    // The middle rule starts at 260 and now begins at 1563, where the payer column starts; taking
    // the difference of 1303 off the width leaves its right end in place. The boxes start at 0 and
    // so lose the full 1563.
    report::ControlRef srodek = r.control("LINIASRODEK");
    srodek.setX(1563);
    srodek.setWidth(srodek.width() - (1563 - 260));
    for (const char* use : {"BOXNAGLOWKA", "BOXFORMY", "BOXRAZEM"}) {
        report::ControlRef box = r.control(use);
        box.setX(1563);
        box.setWidth(box.width() - 1563);
    }
    if (rodzaj_ != RodzajRejestru::SprzedazNonMp) {
        return;  // the cash-method register keeps its bands in place
    }
    // Everything in the three bands moves, including the rate columns, which is why these must
    // exist by now. A box goes from 1563 to 63. The entry bands stay as they are, because no
    // entries are printed in this mode.
    for (const char* band : {"NAGLOWEKA", "PODSUMOWANIEB", "PODSUMOWANIEA"}) {
        for (report::ControlRef c : r.band(band).controls()) {
            c.setX(c.x() - 1500);
        }
    }
}

void RejestrVat::pionowo(report::Report& r) {
    const std::int32_t przesuniecie = rodzaj_ == RodzajRejestru::SprzedazMp ? 3450 : 3500;
    r.setLandscape(false);
    report::Rect body = r.body();
    body.x = 9;
    body.width = 8250;
    body.height = 10500;
    r.setBody(body);
    // These stand at the right edge of the landscape page and move left with it, so the run date
    // goes from 9450 to 5950. The next group spans the page from the left and loses width instead.
    for (const char* use : {"WYDRUKOWANO", "DATAWYDRUKU", "STRONA", "REPORTPAGENUMBER",
                            "STRONAPRZEZ", "CPCSPGOFPGSTR"}) {
        r.control(use).setX(r.control(use).x() - przesuniecie);
    }
    for (const char* use : {"LINIATYTULU", "WARTOSCI", "TEKSTSTOPKI", "LINIASTOPKI"}) {
        r.control(use).setWidth(r.control(use).width() - przesuniecie);
    }
    // The footer is placed directly under the new body. With the fast printout body.y is 0 by now
    // and the footer lands at 10500, otherwise at 400 + 10500 = 10900.
    r.band("STOPKA").setX(body.x);
    r.band("STOPKA").setY(body.y + body.height);
}

// The fast printout of the standard sales register: one small fixed font, no vertical rules,
// boxes turned into rules.
void RejestrVat::szybkiWydruk(report::Report& r) {
    // The edges are collected first and created after the loop, so that no control is added while
    // the list is being walked.
    std::vector<std::pair<std::string, report::Rect>> krawedzie;
    for (report::ControlRef c : r.controls()) {
        report::Font font = c.font();
        font.face = "Courier new";
        // Only the title, at 14 points, keeps its size; all other texts are set to 6.
        font.points = font.points == 14 ? 14 : 6;
        font.bold = false;
        font.italic = false;
        c.setFont(font);
        if (c.kind() == report::ControlKind::Line && c.width() == 0) {
            c.hide();
        } else if (c.kind() == report::ControlKind::Box) {
            // Each box leaves its top edge. The header and the total also get a bottom edge, while
            // a payment-form row is closed by the top edge of the row or total printed after it.
            krawedzie.emplace_back(c.band(), report::Rect{c.x(), c.y(), c.width(), 0});
            if (c.use() == "BOXNAGLOWKA" || c.use() == "BOXRAZEM") {
                krawedzie.emplace_back(c.band(),
                                       report::Rect{c.x(), c.y() + c.height(), c.width(), 0});
            }
            c.hide();
        }
    }
    int nr = 0;
    for (const auto& [band, at] : krawedzie) {
        r.create(band, report::Line{"KRAWEDZ" + std::to_string(++nr), at});
    }
    r.control("LINIASTOPKI").hide();
}

// ---- The body ----

void RejestrVat::processRecord() {
    report::Report& r = report();
    if (rodzaj_ == RodzajRejestru::SprzedazNonMp && glo().DRUKUJTEKSTOWO == 1) {
        szybkiWydruk(r);
    }
    printBand("NAGLOWEKRAPORTUA", kPasmoNaglowka);
    printBand("INFORMACJANAGLOWKOWAA", kPasmoNaglowka);
    printBand("NAGLOWEKA", kPasmoKolumn);
    // The payers' addresses are read ahead beside the report, in the rows' order.
    adresy_ = AdresyPlatnikow::start(*db::currentConnection(), zapytania_.platnicy);
    // The main query is read through VAX and stays open during the loop, so the lookups made for a
    // row must use another channel.
    if (!vorrun::EXECSQL(zapytania_.glowne)) {
        stopOnFailure(vorrun::FILEERRORMSG());
    } else {
        while (vorrun::nextRow(db::VAX())) {
            wiersz();
        }
        // nextRow returns false both at the end of the rows and on an error, so only the error
        // code tells a complete register from a broken one. The message is taken before CLOSESQL,
        // which could replace it.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            const std::string blad = vorrun::FILEERRORMSG();
            vorrun::CLOSESQL();
            stopOnFailure(blad);
        }
        vorrun::CLOSESQL();
    }
    // Only wiersz needs the addresses, so the read-ahead ends with the rows.
    adresy_.reset();
    // A document is finished when the next id appears, and the last one has no successor, so it is
    // closed here. With no rows at all this is skipped and the register prints a total of zeros.
    if (poprzedni_ != 0) {
        zakonczDokument();
    }
    // FormyPlatnosci 1 prints the summary after the entries and 2 prints it without them; 0 leaves
    // it out.
    if (sprzedaz() && w_.FormyPlatnosci != 0) {
        drukujPodsumowanie();
    }
    drukujRazem();
    // The cash-method sales register leaves the recipient and the subject as they were; the other
    // three clear the one and set the other.
    if (rodzaj_ != RodzajRejestru::SprzedazMp) {
        glo().EMAILADRESS.clear();
        glo().SUBJECT = sprzedaz() ? "Rejestr sprzedaży VAT" : "Rejestr zakupu VAT";
    }
}

Platnik RejestrVat::platnik(const std::string& id, const std::string& data) {
    // The function reads the database, which the run does not change: a payer on a day is
    // asked for once.
    const std::string klucz = kluczAdresu(wholeNumber(id), wholeNumber(data));
    if (auto known = platnicy_.find(klucz); known != platnicy_.end()) {
        return known->second;
    }
    Platnik p;
    const auto& v = db::VAX();
    // An address comes from the read-ahead if it has one, else from a query of its own, else from
    // the columns 4 to 8 of the current row. Whatever is found is cached, so a fallback also
    // serves the later rows of the same payer and day.
    if (adresy_) {
        if (auto adres = adresy_->adres(klucz)) {
            p = Platnik{zamienCrLf((*adres)[0]), (*adres)[1], (*adres)[2], (*adres)[3],
                        (*adres)[4]};
            platnicy_.emplace(klucz, p);
            return p;
        }
    }
    // The query goes through VAX2, because VAX still holds the open main query and its current
    // row.
    if (vorrun::ESQL2(zapytanieAdresu(wholeNumber(id), wholeNumber(data))) &&
        vorrun::nextRow(db::VAX2())) {
        const auto& w = db::VAX2();
        p = {zamienCrLf(w.value(0)), w.value(1), w.value(2), w.value(3), w.value(4)};
    } else {
        p = {v.value(4), v.value(5), v.value(6), v.value(7), v.value(8)};
    }
    vorrun::CLOSESQL2();
    platnicy_.emplace(klucz, p);
    return p;
}

void RejestrVat::wiersz() {
    const auto& v = db::VAX();
    const bool zakup = !sprzedaz();
    // The main query of each register has its own columns, so the payer's id stands at a different
    // position. Column 2, the issue day, is common to all.
    const std::size_t idPlatnika = rodzaj_ == RodzajRejestru::ZakupNonMp ? 17
                                   : rodzaj_ == RodzajRejestru::ZakupMp  ? 15
                                                                         : 16;
    const Platnik p = platnik(v.value(idPlatnika), v.value(2));
    // The NIP comes first, followed by a blank only when there is one, so a payer without a NIP
    // starts with the name.
    std::string tekstPlatnika = clipped(p.nip);
    if (!tekstPlatnika.empty()) {
        tekstPlatnika += ' ';
    }
    tekstPlatnika = temba::cutString(tekstPlatnika + clipped(p.nazwa), 300);
    const std::string ulica = clipped(p.ulica);
    const std::string adres = ulica.empty()
                                  ? clipped(p.kod) + " " + clipped(p.miejscowosc)
                                  : ulica + ", " + clipped(p.kod) + " " + clipped(p.miejscowosc);
    showProgress();

    const double id = std::strtod(v.value(0).c_str(), nullptr);
    // A change of id marks a new document, so the query must return the rows of a document one
    // after another; if they were scattered, each group would become an entry of its own.
    const bool pierwszy = id != poprzedni_;
    if (pierwszy) {
        if (poprzedni_ != 0) {
            // Must run before any field of wpis_ is overwritten, since wpis_ still describes the
            // previous document.
            zakonczDokument();
        }
        poprzedni_ = id;
        wpis_.nettoA = {};
        wpis_.vatA = {};
    }
    const std::string kod = v.value(11);
    const int k = kolumna(kod);
    // Each row carries the amounts of one VAT code, and they are stored, not added. A code without
    // a column leaves the array unchanged.
    if (k >= 0) {
        wpis_.nettoA[static_cast<std::size_t>(k)] = v.amount(12);
        wpis_.vatA[static_cast<std::size_t>(k)] = v.amount(13);
    }
    // The document's own columns are repeated on each of its rows, so writing them again on every
    // row does no harm.
    wpis_.numer = temba::cutString(v.value(1), 20);
    wpis_.dataWyst = wholeNumber(v.value(2));
    wpis_.dataWplywu = wholeNumber(v.value(3));
    wpis_.brutto = v.amount(9);
    wpis_.netto = v.amount(10);
    // Here net and VAT are the sums of the rate columns filled so far: after rows of 100 + 23 and
    // 50 + 4 they are 150 and 27, and gross is 177. They are complete only at the document's last
    // row. The other registers take gross and net from the row, and VAT is the difference.
    if (rodzaj_ == RodzajRejestru::SprzedazMp) {
        wpis_.netto = Decimal(0);
        wpis_.vat = Decimal(0);
        for (std::size_t i = 0; i < kMaxStawek; ++i) {
            wpis_.netto += wpis_.nettoA[i];
            wpis_.vat += wpis_.vatA[i];
        }
        wpis_.brutto = wpis_.netto + wpis_.vat;
    } else {
        wpis_.vat = wpis_.brutto - wpis_.netto;
    }
    if (zakup) {
        const bool standard = rodzaj_ == RodzajRejestru::ZakupNonMp;
        wpis_.dataRozl = standard ? wholeNumber(v.value(14)) : 0;
        wpis_.mpZnak = standard && wholeNumber(v.value(15)) == 1 ? "MP" : "  ";
        // The standard register prints the issue, receipt and settlement days, the cash-method one
        // only the first two.
        wpis_.dataStr = standard ? dataKrotka(wpis_.dataWyst) + " " + dataKrotka(wpis_.dataWplywu) +
                                       " " + dataKrotka(wpis_.dataRozl)
                                 : dataKrotka(wpis_.dataWyst) + " " + dataKrotka(wpis_.dataWplywu);
        wpis_.nazwaKon = temba::cutString(tekstPlatnika, 50);
        wpis_.adres = temba::cutString(adres, 100);
        wpis_.nip = temba::cutString(p.nip, 20);
        wpis_.forma = temba::cutString(v.value(standard ? 16 : 14), 19);
        // Purchases have no own cost, margin or payment-form summary, so everything below is for
        // sales only.
        return;
    }
    wpis_.dataStr = dataKrotka(wpis_.dataWyst) + " " + dataKrotka(wpis_.dataWplywu);
    const std::size_t dlugosc = rodzaj_ == RodzajRejestru::SprzedazMp ? 45 : 43;
    wpis_.linie = zawinTekstPlatnika(
        temba::cutString(leftClipped(tekstPlatnika) + " " + leftClipped(adres), 1000), dlugosc);
    wpis_.koszt = v.amount(14);
    wpis_.marza = marza(wpis_.netto, wpis_.koszt);
    wpis_.forma = temba::cutString(v.value(15), 19);
    if (w_.FormyPlatnosci != 0) {
        doPodsumowania(kod, pierwszy);
    }
}

// Rows stay in the order in which the payment forms first appear, and they are printed in that
// order. The returned reference is good only until the next call, since adding a row may move the
// vector.
FormaPlatnosci& wierszFormy(std::vector<FormaPlatnosci>& formy, const std::string& forma,
                            bool& nowy) {
    for (FormaPlatnosci& f : formy) {
        if (f.QS_FORMA == forma) {
            nowy = false;
            return f;
        }
    }
    nowy = true;
    formy.push_back(FormaPlatnosci{});
    formy.back().QS_FORMA = forma;
    return formy.back();
}

void RejestrVat::doPodsumowania(const std::string& kod, bool pierwszy) {
    bool nowy = false;
    FormaPlatnosci& f = wierszFormy(formy_, wpis_.forma, nowy);
    // The cash-method register adds the document's values when the document is finished.
    if (rodzaj_ == RodzajRejestru::SprzedazNonMp && (nowy || pierwszy)) {
        f.QS_NETTO += wpis_.netto;
        f.QS_VAT += wpis_.vat;
        f.QS_BRUTTO += wpis_.brutto;
        f.QS_K += wpis_.koszt;
        f.QS_M = marza(f.QS_NETTO, f.QS_K);
    }
    // Rate amounts differ from row to row, so they are added on every row, in both sales
    // registers, and only into the column of the row's own code.
    const int k = kolumna(kod);
    if (k >= 0) {
        f.QS_NA[static_cast<std::size_t>(k)] += wpis_.nettoA[static_cast<std::size_t>(k)];
        f.QS_VA[static_cast<std::size_t>(k)] += wpis_.vatA[static_cast<std::size_t>(k)];
    }
}

// An empty prefix fills the entry (NETTOA1, VATA1), "QS" the payment-form row (QS_NA1, QS_VA1) and
// "S" the total (SNETTOA1, SVATA1). The loop ends at the number of codes, because kolumnyStawek
// created no fields beyond it.
void RejestrVat::ustawKwoty(const char* prefix, const Kwoty& netto, const Kwoty& vat) {
    report::Report& r = report();
    const std::string p(prefix);
    for (std::size_t i = 0; i < kody_.size(); ++i) {
        const std::string nr = std::to_string(i + 1);
        r.set(p == "S" ? "SNETTOA" + nr : p == "QS" ? "QS_NA" + nr : "NETTOA" + nr, netto[i]);
        r.set(p == "S" ? "SVATA" + nr : p == "QS" ? "QS_VA" + nr : "VATA" + nr, vat[i]);
    }
}

void RejestrVat::zakonczDokument() {
    // The sums are taken before the decision to print, so documents that get no entry still count
    // in the total.
    sNetto_ += wpis_.netto;
    sBrutto_ += wpis_.brutto;
    sVat_ += wpis_.vat;
    for (std::size_t i = 0; i < kMaxStawek; ++i) {
        sNettoA_[i] += wpis_.nettoA[i];
        sVatA_[i] += wpis_.vatA[i];
    }
    sKoszt_ += wpis_.koszt;
    // The margin of the total comes from the sums and is not an average: net 100 at cost 50 (50%)
    // and net 300 at cost 270 (10%) give 400 and 320, which is 20%.
    sMarza_ = marza(sNetto_, sKoszt_);
    // By now all rows of the document have been read and its net and VAT are complete, so this
    // register adds them to the payment form here and not in doPodsumowania.
    if (rodzaj_ == RodzajRejestru::SprzedazMp && w_.FormyPlatnosci != 0) {
        bool nowy = false;
        FormaPlatnosci& f = wierszFormy(formy_, wpis_.forma, nowy);
        f.QS_NETTO += wpis_.netto;
        f.QS_VAT += wpis_.vat;
        f.QS_BRUTTO += wpis_.brutto;
        f.QS_K += wpis_.koszt;
        f.QS_M = marza(f.QS_NETTO, f.QS_K);
    }
    bool drukuj = w_.FormyPlatnosci != 2;
    // In the cash-method sales register a document whose listed rates come to a net of zero gets
    // no entry.
    if (rodzaj_ == RodzajRejestru::SprzedazMp) {
        drukuj = drukuj && !wpis_.netto.isZero();
    }
    report::Report& r = report();
    if (drukuj) {
        r.set("LP", static_cast<std::int64_t>(lp_));
        r.set("NUMERDOWODU", wpis_.numer);
        r.set("DATASTR", wpis_.dataStr);
        r.set("WARTOSCNETTO", wpis_.netto);
        r.set("WARTOSCVAT", wpis_.vat);
        r.set("WARTOSCBRUTTO", wpis_.brutto);
        r.set("FORMA_PLATNOSCI", wpis_.forma);
        ustawKwoty("", wpis_.nettoA, wpis_.vatA);
        if (sprzedaz()) {
            const std::size_t limit = rodzaj_ == RodzajRejestru::SprzedazMp ? 99 : 100;
            // A line that does not exist gives an empty text, so the field does not keep the line
            // of the document printed before.
            const auto linia = [&](std::size_t i) {
                return i < wpis_.linie.size() ? wpis_.linie[i] : std::string();
            };
            r.set("NAZWAKON", temba::cutString(linia(0), 50));
            r.set("ADRESKONTRAHENTA", temba::cutString(linia(1), limit));
            r.set("KOSZTNETTO", wpis_.koszt);
            r.set("MARZA", wpis_.marza);
            printBand("POZYCJAA", kPasmoDanych);
            // With at most 10 wrapped lines there are at most 8 continuation bands. Empty lines
            // print nothing.
            for (std::size_t i = 2; i < wpis_.linie.size(); ++i) {
                if (!wpis_.linie[i].empty()) {
                    r.set("ADRESKONTRAHENTACD", temba::cutString(wpis_.linie[i], limit));
                    printBand("POZYCJAACD", kPasmoDanych);
                }
            }
        } else {
            r.set("NAZWAKON", wpis_.nazwaKon);
            r.set("ADRESKONTRAHENTA", wpis_.adres);
            r.set("MP", wpis_.mpZnak);
            printBand("POZYCJAA", kPasmoDanych);
        }
    }
    // The cash-method sales register numbers only printed entries, so skipped documents leave no
    // gap. The other registers raise the number for every document.
    if (drukuj || rodzaj_ != RodzajRejestru::SprzedazMp) {
        ++lp_;
    }
    // Everything goes back to empty, so that amounts in rate columns the next document does not
    // use cannot carry over.
    wpis_ = Wpis{};
}

void RejestrVat::drukujPodsumowanie() {
    report::Report& r = report();
    // One band per payment form, each with its own rate columns; the fields are overwritten for
    // the next form after the band is printed.
    for (const FormaPlatnosci& f : formy_) {
        r.set("QS_FORMA", f.QS_FORMA);
        r.set("QS_NETTO", f.QS_NETTO);
        r.set("QS_VAT", f.QS_VAT);
        r.set("QS_BRUTTO", f.QS_BRUTTO);
        r.set("QS_K", f.QS_K);
        r.set("QS_M", f.QS_M);
        ustawKwoty("QS", f.QS_NA, f.QS_VA);
        printBand("PODSUMOWANIEB", kPasmoDanych);
    }
}

void RejestrVat::drukujRazem() {
    report::Report& r = report();
    r.set("S_NETTO", sNetto_);
    r.set("S_VAT", sVat_);
    r.set("S_BRUTTO", sBrutto_);
    r.set("S_KOSZT", sKoszt_);
    r.set("S_MARZA", sMarza_);
    // sMarza_ and these arrays were brought up to date by the last zakonczDokument, so nothing is
    // calculated here.
    ustawKwoty("S", sNettoA_, sVatA_);
    printBand("PODSUMOWANIEA", kPasmoDanych);
}

}  // namespace

void RejestrSprzedazyNONMP_Rap(std::uint8_t preview, framework::TextModePrinter* text) {
    // A new object for each call gives every run empty sums and caches.
    RejestrVat(preview, RodzajRejestru::SprzedazNonMp, text).run();
}

void RejestrSprzedazyMP_Rap(std::uint8_t preview, framework::TextModePrinter* text) {
    RejestrVat(preview, RodzajRejestru::SprzedazMp, text).run();
}

void RejestrZakupuNONMP_Rap(std::uint8_t preview, framework::TextModePrinter* text) {
    RejestrVat(preview, RodzajRejestru::ZakupNonMp, text).run();
}

void RejestrZakupuMP_Rap(std::uint8_t preview, framework::TextModePrinter* text) {
    RejestrVat(preview, RodzajRejestru::ZakupMp, text).run();
}

void RejestrSprzedazy_Rap(std::uint8_t preview, framework::TextModePrinter* text) {
    // Any value of MP other than 1 selects the standard register, here and in the purchase
    // chooser.
    if (glo().MP == 1) {
        RejestrSprzedazyMP_Rap(preview, text);
    } else {
        RejestrSprzedazyNONMP_Rap(preview, text);
    }
}

void REJESTRZAKUPU_RAP(std::uint8_t preview, framework::TextModePrinter* text) {
    if (glo().MP == 1) {
        RejestrZakupuMP_Rap(preview, text);
    } else {
        RejestrZakupuNONMP_Rap(preview, text);
    }
}

}  // namespace qv::registers
