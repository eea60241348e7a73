// The payment-order window on the window shape: opened on a settlement, it proposes the company
// account, a title, the currency and the amount, creates the document through
// QF_DodajDokumentFinansowyPP and prints it through EXECRAP.

#include "finance/polecenie_przelewu.h"

#include <string>

#include "finance/finance_report.h"
#include "framework/execrap/execrap.h"
#include "framework/window_shape.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/finance_dictionaries.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/money.h"

namespace qv::finance {
namespace {

using temba::glo;
using temba::Level;
using win::Kind;

// Report numbers for EXECRAP; print() chooses between them by the signature read from the document
// type.
constexpr double kTransferOut = 112;  // "PW"
constexpr double kTransferIn = 117;   // "BP"

// A typed amount: a point or a comma before the decimals; anything else is 0.
Decimal typed(std::string text, int places) {
    // Both spellings of the decimal mark become a point and blanks used for grouping are dropped,
    // so "1 250,50" is parsed as "1250.50".
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    std::string plain;
    for (char c : text) {
        if (c != ' ') {
            plain += c;
        }
    }
    // Text that doesn't parse, an empty field included, becomes 0 instead of an error; checks()
    // later turns away a zero in the amount or rate that the order depends on.
    const auto value = Decimal::parse(plain);
    return value ? value->rounded(places) : Decimal(0);
}

// Formats a value and strips the blanks the picture pads it with on the left. If the text is blank
// throughout, find_first_not_of gives npos and the erase leaves an empty string.
std::string shown(const Decimal& value, std::string_view picture) {
    std::string text = formatPicture(value, picture);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The members below hold the order's data and the controls mirror them: show() writes members to
// controls, take() reads them back. A handler that changes a member therefore calls take() first
// and show() last, or it would overwrite what the user has typed since.
class PolecenieWindow final : public framework::WindowShape {
  public:
    PolecenieWindow(double settlement, std::int32_t count)
        : WindowShape("PoleceniePrzelewu", "Polecenie przelewu"),
          settlement_(settlement),
          count_(count) {
        build();
    }

  protected:
    Level LoadWindow() override {
        Request = 0;
        Response = 0;
        // The opening steps build on one another: the settlement gives rodzaj_, documentType()
        // turns that into idTypu_, and the default title is looked up by idTypu_. Only a failed
        // settlement query stops the window; the later lookups warn and carry on.
        if (!readSettlement()) {
            SetResponse(temba::RequestCancelled);
            return Level::Fatal;
        }
        documentType();
        defaultAccount();
        tytul_ = siblings::DOMYSLNYOPISDOK(0, idTypu_);
        // With no default title for the type, the title refers to the settled document: number "FV
        // 12" gives "za FV 12".
        if (clipped(tytul_).empty()) {
            tytul_ = "za " + clipped(numerDokumentu_);
        }
        show();
        // The currency box starts unticked, so its fields start disabled. The controls are
        // disabled one by one as well as the group, the same set that currencyTicked() switches.
        form().disable(group_);
        for (int field : {symWal_, walutaB_, przelicznik_, wartoscWal_}) {
            form().disable(field);
        }
        return Level::Benign;
    }

  public:
    Level TakeAccepted() override {
        // The base class handles the event first, and a level other than Benign is passed up
        // untouched, before this window's own buttons are looked at.
        const Level level = WindowShape::TakeAccepted();
        if (level != Level::Benign) {
            return level;
        }
        const int field = event().field;
        if (field == kontoB_) {
            chooseAccount();
        } else if (field == opisB_) {
            chooseTitle();
        } else if (field == czyWaluta_) {
            currencyTicked();
        } else if (field == walutaB_) {
            chooseCurrency();
        } else if (field == przelicznik_ || field == wartoscWal_) {
            // recompute() works from the members, so the rate or amount just typed has to be taken
            // in before it runs.
            take();
            recompute();
        } else if (field == zatwierdz_) {
            confirm();
        }
        return Level::Benign;
    }

  private:
    // Creates the controls and keeps the ids that add() returns for those used later; the handlers
    // compare event().field with these ids. It runs from the constructor, so the ids are set
    // before LoadWindow fills the window.
    void build() {
        win::Window& w = form();
        w.add(Kind::Prompt, "?NUMER_RACHUNKU:Prompt", "Konto bankowe");
        rachunek_ = w.add(Kind::Entry, "?NUMER_RACHUNKU");
        w.control(rachunek_).readOnly = true;
        w.control(rachunek_).skip = true;
        kontoB_ = w.add(Kind::Button, "?KONTO_KASAB", "Folder.ico");
        w.add(Kind::Prompt, "?TYTUL:Prompt", "Tytuł przelewu");
        tytulF_ = w.add(Kind::Entry, "?TYTUL");
        // The length matches the cut to 199 applied wherever tytul_ is set from a control or a
        // browse.
        w.control(tytulF_).picture = "s199";
        opisB_ = w.add(Kind::Button, "?BUTTON3", "folder.ico");
        czyWaluta_ = w.add(Kind::Check, "?CZY_WALUTA", "Waluta");
        group_ = w.add(Kind::Group, "?GROUPWAL");
        symWal_ = w.add(Kind::Entry, "?SYM_WAL", "", group_);
        w.control(symWal_).readOnly = true;
        walutaB_ = w.add(Kind::Button, "?WALUTAB", "Folder.ico", group_);
        w.add(Kind::Prompt, "?PRZELICZNIK_WAL:Prompt", "Przelicznik", group_);
        przelicznik_ = w.add(Kind::Entry, "?PRZELICZNIK_WAL", "", group_);
        w.control(przelicznik_).picture = "n-_14.6";
        w.add(Kind::Prompt, "?WARTOSC_BRUTTO_WAL:Prompt", "Wartość walutowa", group_);
        wartoscWal_ = w.add(Kind::Entry, "?WARTOSC_BRUTTO_WAL", "", group_);
        w.control(wartoscWal_).picture = "n-_14.2";
        w.add(Kind::Prompt, "?WARTOSC_BRUTTO:Prompt", "Wartość");
        wartosc_ = w.add(Kind::Entry, "?WARTOSC_BRUTTO");
        w.control(wartosc_).picture = "n-_14.2";
        drukuj_ = w.add(Kind::Check, "?DRUKUJ_PO_ZAPISIE", "druk_fin.ico");
        w.add(Kind::String, "?BUTTON1:Klawisz", "F10");
        zatwierdz_ = w.add(Kind::Button, "?BUTTON1", "Zatwierdź");
        w.control(zatwierdz_).keyCode = win::key::F10;
        w.control(zatwierdz_).isDefault = true;
        w.add(Kind::String, "?CANCEL:Klawisz", "Esc");
        cancelButton = w.add(Kind::Button, "?CANCEL", "Anuluj");
        w.control(cancelButton).keyCode = win::key::Esc;
    }

    // Opening step 2: the settlement's row; a failed statement ends the window unseen.
    bool readSettlement() {
        std::string sql;
        // Two sources for the same leading columns: a direct select by settlement id, or, with
        // count_ at 1 or more, a server procedure working from the user's id and that count. The
        // column order must stay equal, because one block below reads both.
        if (count_ < 1) {
            sql =
                "select m.rodzaj,m.pozostalo,m.sym_waluty,m.pozostalo_w,m.nr_dok from "
                "ROZRACHUNEK_MAG_V m with (nolock) inner join ROZRACHUNEK_V v with (nolock) on "
                "v.id_rozrachunku=m.id_rozrachunku where v.id_rozrachunku=" +
                db::sqlNumber(settlement_);
        } else {
            sql = "call QF_PodajRozrachunkiDoPrzelewu(" + std::to_string(glo().ID_UZYTKOWNIKA) +
                  "," + std::to_string(count_) + ")";
        }
        try {
            auto cursor = db::currentConnection()->run(sql);
            // No row is not a failure: the members keep their initial values and the method still
            // returns true. Only a database error returns false.
            if (cursor->next()) {
                rodzaj_ = clipped(cursor->text(0));
                kwota_ = db::amountValue(cursor->text(1));
                waluta_ = clipped(cursor->text(2));
                kwotaWal_ = db::amountValue(cursor->text(3));
                numerDokumentu_ = temba::cutString(cursor->text(4), 199);
                // Column 5 exists just in the procedure's result; the direct select has five
                // columns, 0 to 4. The id it brings replaces settlement_, and confirm() then saves
                // against that settlement.
                if (count_ >= 1) {
                    settlement_ = static_cast<double>(db::wholeValue(cursor->text(5)));
                }
            }
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
            return false;
        }
        return true;
    }

    void documentType() {
        // Kind "N" leads to the incoming document "BP"; any other kind, an empty one included,
        // leads to "PW".
        const std::string sygnatura = rodzaj_ == "N" ? "BP" : "PW";
        try {
            auto cursor = db::currentConnection()->run(
                "select id_typu,sygnatura from typ_dokumentu_finansowego with (nolock) where "
                "id_firmy=" +
                std::to_string(glo().ID_FIRMY) + " and sygnatura='" + sygnatura + "'");
            if (cursor->next()) {
                idTypu_ = static_cast<double>(db::wholeValue(cursor->text(0)));
                sygnatura_ = clipped(cursor->text(1));
            }
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
        }
    }

    // Proposes the account set in the globals. If it isn't found, idRachunku_ stays 0, the window
    // opens all the same, and checks() insists on an account before saving.
    void defaultAccount() {
        try {
            auto cursor = db::currentConnection()->run(
                "select id_rachunku,lk,NUMER_RACHUNKU from RACHUNEK_FIRMY  with (nolock)  where "
                "id_rachunku=" +
                std::to_string(glo().ID_KONTA_BANKOWEGO));
            if (cursor->next()) {
                idRachunku_ = static_cast<double>(db::wholeValue(cursor->text(0)));
                rachunekTekst_ =
                    temba::cutString(clipped(cursor->text(1)) + " " + clipped(cursor->text(2)), 49);
            }
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
        }
    }

    // Rewrites the value controls from the members in one go, so typed text that has not been
    // through take() is lost here.
    void show() {
        win::Window& w = form();
        w.setValue(rachunek_, rachunekTekst_);
        w.setValue(tytulF_, tytul_);
        w.setValue(czyWaluta_, czyWalutaZaznaczone_ ? "1" : "0");
        w.setValue(symWal_, waluta_);
        w.setValue(przelicznik_, shown(kurs_, "n-_14.6"));
        w.setValue(wartoscWal_, shown(kwotaWal_, "n-_14.2"));
        w.setValue(wartosc_, shown(kwota_, "n-_14.2"));
        w.setValue(drukuj_, drukujPoZapisie_ ? "1" : "0");
    }

    // The controls' contents into the window's values.
    void take() {
        const win::Window& w = form();
        tytul_ = temba::cutString(w.value(tytulF_), 199);
        kurs_ = typed(w.value(przelicznik_), 8);
        kwotaWal_ = typed(w.value(wartoscWal_), 2);
        kwota_ = typed(w.value(wartosc_), 2);
        drukujPoZapisie_ = w.value(drukuj_) == "1";
        czyWalutaZaznaczone_ = w.value(czyWaluta_) == "1";
    }

    // The base amount follows from the currency amount, rounded to 2 places: a rate of 4.25 and
    // 100.00 in the currency give 425.00.
    void recompute() {
        kwota_ = (kurs_ * kwotaWal_).rounded(2);
        show();
    }

    void chooseAccount() {
        // Taken before the browse opens, because show() at the end rewrites the other fields too
        // and would undo the title or amounts typed so far.
        take();
        // The browse is driven through globals: the request is set just before the call, the
        // response is read just after it, and the chosen row is then found in the table's shared
        // buffer. On a cancelled browse the members stay as they were.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::RACHUNKI_FIRMY_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            const siblings::RACHUNEK_FIRMY& chosen = siblings::rachunekFirmy();
            rachunekTekst_ =
                temba::cutString(clipped(chosen.LK) + " " + clipped(chosen.NUMER_RACHUNKU), 49);
            idRachunku_ = chosen.ID_RACHUNKU;
        }
        show();
    }

    void chooseTitle() {
        take();
        temba::GLOBALREQUEST = temba::SelectRecord;
        // The list is asked for by document type, so idTypu_ must be known by now; documentType()
        // sets it while the window opens.
        siblings::OPIS_DOK_POZ_BRW(idTypu_, 0);
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            tytul_ = temba::cutString(siblings::opisDokPozFin().OPIS, 199);
            show();
            // After a choice the focus moves on to the currency box; a cancelled browse leaves it
            // alone.
            form().select(czyWaluta_);
            return;
        }
        show();
    }

    void currencyTicked() {
        take();
        win::Window& w = form();
        const int groupFields[] = {group_, symWal_, walutaB_, przelicznik_, wartoscWal_};
        // While the box is ticked the base amount is a result of rate times currency amount, so
        // its own field is closed to typing. The currency browse opens at once, since the other
        // fields mean little without a currency.
        if (czyWalutaZaznaczone_) {
            for (int field : groupFields) {
                w.enable(field);
            }
            w.disable(wartosc_);
            chooseCurrency();
            return;
        }
        w.enable(wartosc_);
        for (int field : groupFields) {
            w.disable(field);
        }
        // Unticking returns the order to the base currency: no symbol, rate 1, currency amount 0.
        // kwota_ keeps its last value, which the user can now edit directly.
        waluta_.clear();
        kurs_ = Decimal(1);
        kwotaWal_ = Decimal(0);
        show();
    }

    void chooseCurrency() {
        take();
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::WALUTY_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            const siblings::WALUTY& chosen = siblings::waluty();
            // The base currency is refused as a foreign one. The symbol and rate held before the
            // browse stay, and show() puts them back on the window.
            if (chosen.BAZOWA == 1) {
                vorrun::MSG_OSTRZEZENIE("Waluty bazowej nie można wybrać jako waluty obcej!");
            } else {
                waluta_ = clipped(chosen.SYM_WALUTY);
                // The rate is looked up for today and fixed to 8 decimal places, so the
                // multiplication in recompute() works on a decimal and not on the raw double.
                kurs_ = Decimal::fromDouble(
                    vorrun::WAL_POBIERZPRZELICZNIK(waluta_, "", static_cast<std::int32_t>(today())),
                    8);
                recompute();
                // The proposed rate gets the focus so that it can be corrected; accepting that
                // field recomputes the base amount.
                form().select(przelicznik_);
                return;
            }
        }
        show();
    }

    // The base currency from the globals, or PLN when none is set, so that the comparison in
    // checks() has a symbol to work with.
    std::string base() const {
        const std::string baza = clipped(glo().WAL_BAZOWA);
        return baza.empty() ? "PLN" : baza;
    }

    // Warns, moves the focus to the field at fault and returns false, which lets checks() report
    // and leave in one statement.
    bool refuse(int field, std::string_view message) {
        vorrun::MSG_OSTRZEZENIE(message);
        form().select(field);
        return false;
    }

    bool checks() {
        // Decides which amount is mandatory. It goes by the symbol and not by the tick: with base
        // PLN, "EUR" is foreign, while "PLN" or an empty symbol is not.
        const bool obca = !waluta_.empty() && waluta_ != base();
        if (idRachunku_ == 0) {
            return refuse(kontoB_, "Proszę wybrać rachunek bankowy!");
        }
        if (clipped(tytul_).empty()) {
            return refuse(tytulF_, "Proszę uzupełnić pole tytułem!");
        }
        // A zero base amount is refused for a base currency order only; a foreign one must have
        // its currency amount instead, checked next.
        if (kwota_.isZero() && !obca) {
            return refuse(wartosc_, "Proszę wprowadzić kwotę przelewu!");
        }
        if (kwotaWal_.isZero() && obca) {
            return refuse(wartoscWal_, "Proszę wprowadzić walutową kwotę przelewu!");
        }
        // Written as "not greater than 0" so that a negative rate is refused along with a zero
        // one.
        if (obca && !(kurs_ > Decimal(0))) {
            return refuse(przelicznik_, "Proszę wprowadzić przelicznik waluty!");
        }
        return true;
    }

    void confirm() {
        // Takes in the last edits first, since the button can be pressed, or F10 used, while a
        // field still holds text the members don't have. A failed check or a database error
        // returns before the response is set.
        take();
        if (!checks()) {
            return;
        }
        // The arguments are positional and must keep the procedure's order: company, account,
        // type, settlement, user, base amount, currency amount, rate, symbol, title. The two texts
        // go through sqlText, the numbers through sqlNumber, to_string or toString.
        const std::string sql =
            "call QF_DodajDokumentFinansowyPP(" + std::to_string(glo().ID_FIRMY) + "," +
            db::sqlNumber(idRachunku_) + "," + db::sqlNumber(idTypu_) + "," +
            db::sqlNumber(settlement_) + "," + std::to_string(glo().ID_UZYTKOWNIKA) + "," +
            kwota_.toString() + "," + kwotaWal_.toString() + "," + kurs_.toString() + "," +
            vorrun::sqlText(waluta_) + "," + vorrun::sqlText(tytul_) + ")";
        try {
            auto cursor = db::currentConnection()->run(sql);
            nowyDokument_ =
                cursor->next() ? static_cast<double>(db::wholeValue(cursor->text(0))) : 0;
        } catch (const db::Error& error) {
            vorrun::MSG_OSTRZEZENIE(error.what());
            return;
        }
        // Printing comes after the call, because the report is opened by the id the server has
        // just returned.
        if (drukujPoZapisie_) {
            print();
        }
        SetResponse(temba::RequestCompleted);
    }

    void print() {
        auto& par = temba::parametryRaportu();
        // The report takes its type from these shared parameters, not from an argument: the
        // transfer form reads ID_STRING to tell which party is credited. They must be set before
        // EXECRAP.
        par.ID_LONG = idTypu_;
        par.ID_STRING = sygnatura_;
        if (sygnatura_ == "PW") {
            framework::EXECRAP(kTransferOut, nowyDokument_, 0, 0);
        } else if (sygnatura_ == "BP") {
            framework::EXECRAP(kTransferIn, nowyDokument_, 0, 0);
        }
    }

    // Starts as the caller's id; with count_ at 1 or more, readSettlement() replaces it with the
    // id from the server.
    double settlement_;
    std::int32_t count_;
    std::string rodzaj_;
    std::string numerDokumentu_;
    double idTypu_ = 0;
    std::string sygnatura_;
    // 0 means that no account has been chosen, and checks() refuses to save with it.
    double idRachunku_ = 0;
    std::string rachunekTekst_;
    std::string tytul_;
    bool czyWalutaZaznaczone_ = false;
    std::string waluta_;
    Decimal kurs_{0};
    Decimal kwotaWal_{0};
    Decimal kwota_{0};
    bool drukujPoZapisie_ = true;
    double nowyDokument_ = 0;

    // Control ids, 0 until build() assigns them.
    int rachunek_ = 0, kontoB_ = 0, tytulF_ = 0, opisB_ = 0, czyWaluta_ = 0, group_ = 0;
    int symWal_ = 0, walutaB_ = 0, przelicznik_ = 0, wartoscWal_ = 0, wartosc_ = 0;
    int drukuj_ = 0, zatwierdz_ = 0;
};

}  // namespace

// The window lives for this one call; the caller learns the outcome from the global response, not
// from a return value.
void POLECENIEPRZELEWU(double settlementId, std::int32_t count) {
    PolecenieWindow window(settlementId, count);
    window.Run();
}

}  // namespace qv::finance
