// The window of the document export to Vemor: where the file goes (a file or an e-mail), the
// descriptions of the economic events, the contractor's name form and the posted flags; the
// saved choices read when it opens and written whenever it closes.

#include <array>
#include <string>

#include "framework/window_shape.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/events.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/settings.h"
#include "registers_exports/eksport_do_vemora_dokument.h"
#include "registers_exports/export_file.h"

namespace qv::registers::vemor {
namespace {

using temba::Level;
using win::Kind;

constexpr std::string_view kTytul = "Eksport dokumentów do programu Vemor";
// Serves twice: as the default of the saved "VemorPlik" choice, and in zatwierdz() as the name
// filled in when an e-mail export finds the file entry blank.
constexpr std::string_view kDomyslnyPlik = "eksp2vem.vmx";
constexpr std::string_view kPelna = "Pełna";
constexpr std::string_view kSkrocona = "Skrócona";
// The KONTEKST value that switches the window to list mode. wyjasnij(), warunek() and
// oknoEksportuDoVemora() each compare with it, after trimming the trailing blanks of the global.
constexpr std::string_view kListaDokumentow = "ListaDH";
constexpr std::string_view kDopisekOpisu =
    " do programu Vemor. Dane można zapisać do pliku lub przesłać pocztą";

// True for an empty text as well as for one of blanks alone; a tab or a line break counts as
// content.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A saved choice: its configuration key, its control, its width and its default.
struct Wybor {
    // `pole` is a control name, so a row works only when LoadWindow() has added a control of
    // exactly that name.
    std::string_view klucz, pole;
    // In characters, not bytes, and applied both when the choice is read and when it is written.
    // "Skrócona" fills its width of 8, although the accented letter makes it longer in UTF-8
    // bytes.
    std::size_t szerokosc;
    // Put in whenever the stored value is blank, so an entry the user has cleared comes back with
    // its default at the next opening.
    std::string_view domyslna;
};

// In the order they are written.
constexpr std::array kWybory = {
    Wybor{"VemorPlik", "?PLIK", 254, kDomyslnyPlik},
    Wybor{"VemorEmail", "?EMAIL", 100, ""},
    Wybor{"VemorParagon", "?OP_PARAGON", 99, "Sprzedaż detaliczna"},
    Wybor{"VemorRachunek", "?OP_RACHUNEK", 99, "Sprzedaż towarów i usług"},
    Wybor{"VemorFVATS", "?OP_FVATS", 99, "Sprzedaż towarów i usług"},
    Wybor{"VemorFVATZ", "?OP_FVATZ", 99, "Zakup towarów i usług"},
    Wybor{"VemorKORS", "?OP_KORS", 99, "Korekta sprzedaży"},
    Wybor{"VemorKORZ", "?OP_KORZ", 99, "Korekta zakupu"},
    Wybor{"VemorKontrahent", "?OP_NAZWA", 8, kPelna},
};

// The event descriptions' captions on the "Konfiguracja" tab, by control.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kOpisy = {{
    {"?OP_PARAGON", "Paragony"},
    {"?OP_RACHUNEK", "Rachunki"},
    {"?OP_FVATS", "Faktury VAT sprzedaży"},
    {"?OP_FVATZ", "Faktury VAT zakupu"},
    {"?OP_KORS", "Korekty sprzedaży"},
    {"?OP_KORZ", "Korekty zakupu"},
}};

// LoadWindow() builds the controls and keeps their numbers in the members, TakeAccepted() reacts
// to them, and Kill() saves the choices. The entries themselves are the state: the mode, the
// condition and the order for the export are read from the form at the moment they are needed.
class EksportDoVemoraOkno : public framework::WindowShape {
  public:
    EksportDoVemoraOkno() : WindowShape("EksportDoVemora", std::string(kTytul)) {}

  protected:
    // The order matters: czytajWybory() and wiadomosc() set controls that must already exist,
    // wyjasnij() needs the skip flag's value for its count, and pokazTryb() reads the destination
    // option.
    Level LoadWindow() override {
        win::Window& w = form();
        obraz_ = w.add(Kind::Image, "?Obraz", "vemor.jpg");
        if (vorrun::POBIERZPARAMKONF("u", "TerminalGrafika") == "Tak") {
            w.hide(obraz_);
        }
        w.add(Kind::String, "?Naglowek", std::string(kTytul));
        wyjasnienie_ = w.add(Kind::String, "?Wyjasnienie");
        const int arkusz = w.add(Kind::Sheet, "?Arkusz");
        zbudujPodstawowe(w, w.add(Kind::Tab, "?TabPodstawowe", "Podstawowe", arkusz));
        zbudujKonfiguracje(w, w.add(Kind::Tab, "?TabKonfiguracja", "Konfiguracja", arkusz));
        blokada_ =
            w.add(Kind::Check, "?BLOKADADOKUMENTOW", "Ustaw wskaźnik księgowania na dokumentach");
        // This flag and the one below are not in kWybory, so they start checked at each opening,
        // whatever the user chose last time.
        w.setValue(blokada_, "1");
        pomin_ = w.add(Kind::Check, "?POMINZAKSIEGOWANEDOKUMENTY", "Pomiń zaksięgowane dokumenty");
        w.setValue(pomin_, "1");
        zatwierdz_ = w.add(Kind::Button, "?Zatwierdz", "Zatwierdź");
        w.control(zatwierdz_).keyCode = win::key::F10;
        w.control(zatwierdz_).isDefault = true;
        cancelButton = w.add(Kind::Button, "?Rezygnuj", "Rezygnuj");
        w.control(cancelButton).keyCode = win::key::Esc;
        // Cancelling has no branch in TakeAccepted(); its response comes from this binding. The
        // confirm button gets none, because its response depends on how the export ends.
        AddItem(cancelButton, temba::RequestCancelled);
        czytajWybory();
        wyjasnij();
        wiadomosc();
        pokazTryb();
        return Level::Benign;
    }

    // Runs the action of the accepted control and then hands the event to the base class in every
    // case, even when zatwierdz() stopped early.
    Level TakeAccepted() override {
        const int pole = event().field;
        if (pole == rodzaj_) {
            pokazTryb();
        } else if (pole == pomin_) {
            // The skip flag is part of the condition, so the number of documents in the
            // explanation has to be counted again.
            wyjasnij();
        } else if (pole == folder_) {
            wybierzPlik();
        } else if (pole == zatwierdz_) {
            zatwierdz();
        }
        return WindowShape::TakeAccepted();
    }

    // The choices are saved after a cancelled window as well as a confirmed one. They are read
    // from the form, hence before the base class ends the window.
    Level Kill() override {
        zapiszWybory();
        vorrun::SKASUJOKNO("EKSPORTVEMOR");
        vorrun::CLOSESQL();
        vorrun::CLOSESQL2();
        return WindowShape::Kill();
    }

  private:
    void zbudujPodstawowe(win::Window& w, int tab) {
        const int grupa = w.add(Kind::Group, "?GrupaEksportuj", "Eksportuj do", tab);
        rodzaj_ = w.add(Kind::Option, "?RODZAJEKSPORTU", {}, grupa);
        // "0" is the file and "1" the e-mail, matching the radio values below and the comparison
        // in trybEmail(). The destination is not a saved choice, so the window opens in file mode.
        w.setValue(rodzaj_, "0");
        const int doPliku = w.add(Kind::Radio, "?RODZAJEKSPORTU:Radio1", "Pliku", rodzaj_);
        w.control(doPliku).radioValue.assign(1, '0');
        const int doAdresata =
            w.add(Kind::Radio, "?RODZAJEKSPORTU:Radio2", "Adresat poczty", rodzaj_);
        w.control(doAdresata).radioValue.assign(1, '1');
        plik_ = w.add(Kind::Entry, "?PLIK", {}, grupa);
        // The entry pictures here (254, 100, 200 and 1000) agree with the widths zatwierdz() cuts
        // the values to; change them together.
        w.control(plik_).picture = "s254";
        folder_ = w.add(Kind::Button, "?Folder", "...", grupa);
        email_ = w.add(Kind::Entry, "?EMAIL", {}, grupa);
        w.control(email_).picture = "s100";
        wiadomosc_ = w.add(Kind::Group, "?GrupaWiadomosc", {}, tab);
        w.add(Kind::Prompt, "?TEMATMAILA:Prompt", "Temat", wiadomosc_);
        temat_ = w.add(Kind::Entry, "?TEMATMAILA", {}, wiadomosc_);
        w.control(temat_).picture = "s200";
        w.add(Kind::Prompt, "?TEKSTMAILA:Prompt", "Tekst", wiadomosc_);
        tekst_ = w.add(Kind::Text, "?TEKSTMAILA", {}, wiadomosc_);
        w.control(tekst_).picture = "s1000";
    }

    void zbudujKonfiguracje(win::Window& w, int tab) {
        const int grupa = w.add(Kind::Group, "?GrupaOpisy", "Opisy zdarzeń gospodarczych", tab);
        // These control names also stand in kWybory and in zatwierdz(), where the values are
        // loaded, saved and collected by name. A renamed control must be changed in all three
        // places.
        for (const auto& [pole, podpis] : kOpisy) {
            w.add(Kind::Prompt, std::string(pole) + ":Prompt", std::string(podpis), grupa);
            w.control(w.add(Kind::Entry, std::string(pole), {}, grupa)).picture = "s99";
        }
        w.add(Kind::Prompt, "?OP_NAZWA:Prompt", "Nazwa kontrahenta", grupa);
        const int nazwa = w.add(Kind::DropList, "?OP_NAZWA", {}, grupa);
        // The row text is itself the saved value and the one zatwierdz() compares with kPelna, so
        // rewording a row would invalidate choices already stored.
        w.control(nazwa).rows = {{win::Cell(std::string(kSkrocona))},
                                 {win::Cell(std::string(kPelna))}};
    }

    // What will be sent: the period's documents from a menu; from the list, the marked ones
    // when the user has marked trade documents, else the visible ones, with the number of
    // documents the list's condition selects (the posted ones left out when they are skipped).
    void wyjasnij() {
        const temba::GLO& g = temba::glo();
        if (clipped(g.KONTEKST) != kListaDokumentow) {
            form().setValue(wyjasnienie_,
                            "Operacja spowoduje przesłanie dokumentów z wybranego "
                            "okresu" +
                                std::string(kDopisekOpisu));
            return;
        }
        // The marks choose just the word "zaznaczonych" or "widocznych"; the number shown is
        // counted separately from the list's condition.
        const std::string zaznaczone =
            vorrun::FUNCSQL("select count(*) from zaznaczone where uzycie=4 and id_sesji=" +
                            std::to_string(g.ID_UZYTKOWNIKA));
        // A blank answer, or one that does not start with a number, counts as no marks: "3" gives
        // "zaznaczonych", while "0" or "" gives "widocznych".
        const bool sa = !blank(zaznaczone) && std::strtol(zaznaczone.c_str(), nullptr, 10) != 0;
        const std::string liczba = clipped(vorrun::FUNCSQL(zapytanieLiczbyDokumentow(warunek())));
        form().setValue(wyjasnienie_, std::string("Operacja spowoduje przesłanie ") +
                                          (sa ? "zaznaczonych" : "widocznych") +
                                          " dokumentów (liczba: " + (blank(liczba) ? "0" : liczba) +
                                          ")" + std::string(kDopisekOpisu));
    }

    void czytajWybory() {
        for (const Wybor& w : kWybory) {
            std::string wartosc = vorrun::POBIERZPARAMKONF("s", w.klucz);
            if (blank(wartosc)) {
                wartosc = std::string(w.domyslna);
            }
            form().setValue(w.pole, temba::cutToCharacters(wartosc, w.szerokosc));
        }
    }

    // Goes through the same table as czytajWybory(), so a choice added to kWybory is both read and
    // written without further code.
    void zapiszWybory() {
        for (const Wybor& w : kWybory) {
            vorrun::USTAWPARAMKONF("s", w.klucz, wartosc(w.pole, w.szerokosc));
        }
    }

    // The subject with today's date and the text naming the company.
    void wiadomosc() {
        const std::string temat = "Eksport dokumentów z Tovarixa z dnia " +
                                  formatPicture(static_cast<std::int64_t>(today()), "@d17");
        // The shared company record is read only after a successful fetch; otherwise the name
        // stays empty and the message ends after its line break.
        const std::string firma =
            temba::fetchFirma(temba::glo().ID_FIRMY) ? temba::firma().NAZWA_PELNA : std::string();
        form().setValue(temat_, temba::cutToCharacters(temat, 200));
        // The text repeats the subject as its first line, then the company on the second. Both are
        // rebuilt at each opening, so the user's edits last for this window only.
        form().setValue(tekst_,
                        temba::cutToCharacters(clipped(temat) + " z firmy\r\n" + firma, 1000));
    }

    std::string wartosc(std::string_view pole, std::size_t szerokosc) const {
        return temba::cutToCharacters(form().value(pole), szerokosc);
    }
    std::string wartosc(int pole, std::size_t szerokosc) const {
        return temba::cutToCharacters(form().value(pole), szerokosc);
    }
    bool trybEmail() const { return form().value(rodzaj_) == "1"; }

    // The file entry and its button in file mode, the subject and text in e-mail mode.
    void pokazTryb() {
        win::Window& w = form();
        const bool email = trybEmail();
        for (int pole : {plik_, folder_}) {
            w.control(pole).hidden = email;
        }
        w.control(wiadomosc_).hidden = !email;
    }

    void wybierzPlik() {
        // The dialog starts from the name now in the entry, and dismissing it leaves that entry as
        // it was.
        win::FileDialog dialog{"Zapisz plik jako", form().value(plik_), "Pliki wymiany|*.vmx", true,
                               false};
        if (auto plik = win::fileDialog(dialog)) {
            form().setValue(plik_, *plik);
        }
    }

    // A required entry left blank: the warning and the focus on it.
    bool brak(int pole, std::string_view komunikat) {
        // Returns true when the value is missing, which tells the caller to stop; the message and
        // the focus change happen in that case alone.
        if (!blank(form().value(pole))) {
            return false;
        }
        vorrun::MSG_OSTRZEZENIE(komunikat);
        form().select(pole);
        return true;
    }

    // Built anew at each call, so it reflects the skip flag as it stands now. Both the list's
    // condition and the posted clause begin with " and ", which lets them be joined by plain
    // appending.
    std::string warunek() const {
        const temba::GLO& g = temba::glo();
        std::string w;
        if (clipped(g.KONTEKST) == kListaDokumentow) {
            const auto& p = temba::parametryRaportu();
            w = listCondition(p.FILTR.str(), p.FILTRSQL.str());
        } else {
            w = warunekOkresu(g.ID_FIRMY, g.DATA_OD, g.DATA_DO);
        }
        if (form().value(pomin_) == "1") {
            w += kPominZaksiegowane;
        }
        return w;
    }

    // Unconfirmed intra-EU deliveries among the documents: the user decides (No the default).
    // False when the export does not go on.
    static bool pytanieWdt(const std::string& warunek) {
        // Anything but "1" means that nothing was found. The error code is therefore looked at
        // first: a failed statement with a blank answer would otherwise let the export go on
        // unasked.
        const std::string jest = vorrun::FUNCSQL(zapytanieNiepotwierdzonychWdt(warunek));
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            showStop(vorrun::FILEERRORMSG());
            return false;
        }
        if (clipped(jest) != "1") {
            return true;
        }
        // Every answer other than Yes, closing the box included, stops the export.
        return win::message("Wykryto dokumenty niepotwierdzone WDT! Czy kontynuować eksport?",
                            vorrun::kTitlePytanie, win::Icon::Question,
                            win::button::Yes | win::button::No,
                            win::button::No) == win::button::Yes;
    }

    // Checks the entries, asks about unconfirmed deliveries, settles the target file and then runs
    // the export. Each early return leaves the window open with its entries, so the user can
    // correct them and confirm again.
    void zatwierdz() {
        const bool email = trybEmail();
        // The short-circuit evaluation makes the first blank entry the one reported, so the user
        // sees one warning at a time and the focus stays on that entry.
        if ((!email && brak(plik_, "Proszę wprowadzić nazwę pliku!")) ||
            (email && brak(email_, "Proszę wprowadzić adresata poczty!")) ||
            (email && brak(temat_, "Proszę wprowadzić temat wiadomości!"))) {
            return;
        }
        // The e-mail export also writes a file, but its entry is hidden in this mode and the user
        // could not fill it in.
        if (email && blank(form().value(plik_))) {
            form().setValue(plik_, std::string(kDomyslnyPlik));
        }
        ZlecenieVemora z;
        // Taken once and used for both the delivery question and the export, so the two work on
        // the same condition.
        z.warunek = warunek();
        if (!pytanieWdt(z.warunek)) {
            return;
        }
        // The overwrite question is asked here, before any work is done. The answer travels in
        // `zastapic`, so that the export knows whether an older file may be replaced.
        auto cel = exportTarget(nazwaPlikuVemora(wartosc(plik_, 254)), &z.zastapic);
        if (!cel) {
            return;
        }
        z.cel = *cel;
        z.email = email;
        z.adresat = clipped(wartosc(email_, 100));
        z.temat = clipped(wartosc(temat_, 200));
        // Unlike the address and the subject, the text keeps its trailing blanks.
        z.tresc = wartosc(tekst_, 1000);
        z.opisy = {wartosc("?OP_PARAGON", 99), wartosc("?OP_RACHUNEK", 99),
                   wartosc("?OP_FVATS", 99),   wartosc("?OP_FVATZ", 99),
                   wartosc("?OP_KORS", 99),    wartosc("?OP_KORZ", 99)};
        // Any value other than "Pełna" selects the short name.
        z.pelnaNazwa = clipped(form().value("?OP_NAZWA")) == kPelna;
        z.oznaczZaksiegowane = form().value(blokada_) == "1";
        // After any other result the response is left unset, so the window stays for another
        // attempt.
        if (eksportuj(z) == WynikVemora::Gotowy) {
            SetResponse(temba::RequestCompleted);
        }
    }

    // Control numbers, valid once LoadWindow() has assigned them.
    int obraz_ = 0, wyjasnienie_ = 0, rodzaj_ = 0, plik_ = 0, folder_ = 0, email_ = 0,
        wiadomosc_ = 0, temat_ = 0, tekst_ = 0, blokada_ = 0, pomin_ = 0, zatwierdz_ = 0;
};

}  // namespace

void oknoEksportuDoVemora() {
    // Checked before the window is built. With an empty list condition, warunek() would restrict
    // the selection by the posted flag at most, and the export would reach far beyond the list.
    if (clipped(temba::glo().KONTEKST) == kListaDokumentow) {
        const auto& p = temba::parametryRaportu();
        if (listCondition(p.FILTR.str(), p.FILTRSQL.str()).empty()) {
            vorrun::MSG_OSTRZEZENIE(kListConditionMissing);
            temba::GLOBALRESPONSE = temba::RequestCancelled;
            return;
        }
    }
    EksportDoVemoraOkno okno;
    temba::GLOBALRESPONSE = okno.Run();
}

}  // namespace qv::registers::vemor
