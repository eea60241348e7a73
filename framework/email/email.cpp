// The mail window on the common window frame: the message tab (subject, attachments with their
// file button, the text with "Wstaw"), the recipient tab (mode, the contractor's-address box,
// the ticked list), "Wyślij" and "&Anuluj".

#include "framework/email/email.h"

#include <algorithm>
#include <optional>

#include "framework/window_shape.h"
#include "platform/os/os.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/screen.h"
#include "platform/siblings/posmail6.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {
namespace {

using temba::Level;
using win::Kind;

constexpr const char* kTytul = "Wysyłanie poczty do wybranych kontrahentów";
constexpr const char* kTytulKontakty = "Wysyłanie poczty do wybranych osób kontaktowych";
constexpr const char* kIkonaTak = "~boxon.ico";
constexpr const char* kIkonaNie = "~boxoff.ico";
constexpr const char* kWstaw =
    "Kontakt.Imię|Kontakt.Nazwisko|Kontakt.Tytuł|Kontakt.Stanowisko|Kontakt.e-mail|-|"
    "Kontrahent.Nazwa|Kontrahent.Nazwa pełna";
constexpr const char* kPustaLista =
    "Lista odbiorców z wprowadzonym adresem e-mail dla zaznaczonych kontrahentów jest pusta!";
constexpr const char* kBrakTematu = "Musisz wypełnić pole temat!";
constexpr const char* kBrakOdbiorcow = "Musisz zaznaczyć przynajmniej jedną osobę kontaktową!";
constexpr const char* kZakonczono =
    "Zakończono operację przesłania poczty do skrzynki nadawczej programu pocztowego.|Aby "
    "wysłać wygenerowaną pocztę proszę uruchomić program pocztowy.";

constexpr std::size_t kSubjectSize = 255;
constexpr std::size_t kAttachSize = 10000;
constexpr std::size_t kTextSize = 50000;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The number of characters of a UTF-8 text and the byte where a character starts.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::size_t byteOfCharacter(std::string_view text, std::size_t character) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == character) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

class EmailWindow final : public WindowShape {
  public:
    explicit EmailWindow(std::int32_t usage) : WindowShape("email", kTytul), usage_(usage) {
        build();
    }

  protected:
    Level LoadWindow() override {
        if (usage_ == kUzycieKontakty) {
            mode_ = std::string(kWszystkieKontakty);
            form().control(modes_).rows = {win::Row{win::Cell(mode_)}};
            form().hide(box_);
            form().setTitle(kTytulKontakty);
            form().control(header_).text = kTytulKontakty;
        }
        form().setValue(modes_, mode_);
        form().setValue(box_, std::to_string(gdyBrakKontaktu_));
        return Level::Benign;
    }

    // The window has opened: the list's two icons, then its recipients.
    void Open() override {
        WindowShape::Open();
        form().control(list_).extra["icon1"] = kIkonaTak;
        form().control(list_).extra["icon2"] = kIkonaNie;
        loadRecipients();
    }

    Level TakeAccepted() override {
        const Level level = WindowShape::TakeAccepted();
        if (level != Level::Benign) {
            return level;
        }
        const int field = event().field;
        if (field == modes_) {
            takeMode();
        } else if (field == box_) {
            gdyBrakKontaktu_ = form().value(box_) == "1" ? 1 : 0;
            loadRecipients();
        } else if (field == toggle_) {
            toggleCurrent();
        } else if (field == attachButton_) {
            chooseAttachments();
        } else if (field == insert_) {
            insertPlaceholder();
        } else if (field == text_) {
            form().control(text_).extra.erase("SelStart");  // typing leaves the caret at the end
        } else if (field == send_) {
            send();
        }
        return Level::Benign;
    }

    Level TakeFieldEvent() override {
        const win::Event& e = event();
        if (e.field == list_ && e.code == win::event::AlertKey) {
            if (e.key == win::key::Space) {
                toggleCurrent();
                moveToNextRow();
                return Level::Notify;
            }
            if (e.key == win::key::MouseLeft2) {
                toggleCurrent();
                return Level::Notify;
            }
        }
        return WindowShape::TakeFieldEvent();
    }

    Level Kill() override {
        Response = temba::RequestCancelled;  // the caller never reads a completed run
        return WindowShape::Kill();
    }

  private:
    void build() {
        win::Window& w = form();
        w.add(Kind::Image, "?HeaderImage", "~email.ico");
        header_ = w.add(Kind::String, "?Header", kTytul);
        const int sheet = w.add(Kind::Sheet, "?Sheet1");
        const int tab1 = w.add(Kind::Tab, "?Tab1", "Dane poczty", sheet);
        w.add(Kind::Prompt, "?MSGSUBJECT:Prompt", "&Temat", tab1);
        subject_ = w.add(Kind::Entry, "?MSGSUBJECT", "", tab1);
        w.control(subject_).picture = "s200";
        w.control(subject_).tip = "Enter message subject.";
        w.add(Kind::Prompt, "?ATTACHLIST:Prompt", "&Załącznik", tab1);
        attach_ = w.add(Kind::Text, "?ATTACHLIST", "", tab1);
        attachButton_ = w.add(Kind::Button, "?LookupAttachment", "", tab1);
        w.control(attachButton_).extra["icon"] = "~folder.ico";
        w.add(Kind::Prompt, "?MSGNOTETEXT:Prompt", "Tekst wiadomości", tab1);
        text_ = w.add(Kind::Text, "?MSGNOTETEXT", "", tab1);
        w.control(text_).tip = "Enter your message here.";
        insert_ = w.add(Kind::Button, "?Wstaw", "Wstaw", tab1);
        const int tab2 = w.add(Kind::Tab, "?Tab2", "Lista adresatów", sheet);
        w.add(Kind::Prompt, "?JACY_ODBIORCY:Prompt", "Osoby odbierające", tab2);
        modes_ = w.add(Kind::DropList, "?JACY_ODBIORCY", "", tab2);
        for (std::string_view mode :
             {kKontrahenci, kWszyscyZListy, kPierwszyZListy, kKontaktyDomyslne}) {
            w.control(modes_).rows.push_back(win::Row{win::Cell(std::string(mode))});
        }
        box_ = w.add(Kind::Check, "?GDY_BRAK_KONTAKTU", "Gdy brak kontaktu wstaw adres kontrahenta",
                     tab2);
        list_ = w.add(Kind::List, "?List", "", tab2);
        w.control(list_).format = "Adres|Nazwisko i imię adresata|Firma";
        w.alert(list_, win::key::Space);
        w.alert(list_, win::key::MouseLeft2);
        w.add(Kind::String, "?Zaznacz:Klawisz", "Spacja", tab2);
        toggle_ = w.add(Kind::Button, "?Zaznacz", "Zaznacz/Odznacz", tab2);
        progress_ = w.add(Kind::Progress, "?POSTEP");
        w.add(Kind::String, "?Wyslij:Klawisz", "F10");
        send_ = w.add(Kind::Button, "?Wyslij", "Wyślij");
        w.control(send_).keyCode = win::key::F10;
        w.add(Kind::String, "?Anuluj:Klawisz", "Esc");
        cancelButton = w.add(Kind::Button, "?Anuluj", "&Anuluj");
        w.control(cancelButton).keyCode = win::key::Esc;
        w.control(cancelButton).tip = "Close this application.";
    }

    void takeMode() {
        mode_ = form().value(modes_);
        if (mode_ == kKontrahenci) {
            form().hide(box_);
        } else if (usage_ != kUzycieKontakty) {
            form().unhide(box_);
        }
        loadRecipients();
    }

    void loadRecipients() {
        {
            win::BusyCursor busy;
            recipients_ =
                readRecipients(mode_, usage_, temba::glo().ID_UZYTKOWNIKA, gdyBrakKontaktu_);
            ticked_ = static_cast<std::int32_t>(recipients_.size());
            showRecipients();
        }
        if (recipients_.empty()) {
            vorrun::MSG_OSTRZEZENIE(kPustaLista);
        }
    }

    void showRecipients() {
        win::Control& list = form().control(list_);
        const int current = list.current;
        list.rows.clear();
        for (const Odbiorca& entry : recipients_) {
            list.rows.push_back(
                win::Row{win::Cell(entry.EMAIL, entry.IKONA == 1 ? kIkonaTak : kIkonaNie),
                         win::Cell(entry.LINIA), win::Cell(entry.NAZWAFIRMY)});
        }
        const int rows = static_cast<int>(list.rows.size());
        list.current = rows == 0 ? 0 : std::clamp(current, 1, rows);
    }

    void toggleCurrent() {
        win::Control& list = form().control(list_);
        if (list.current >= 1 && list.current <= static_cast<int>(recipients_.size())) {
            Odbiorca& entry = recipients_[static_cast<std::size_t>(list.current - 1)];
            entry.IKONA = entry.IKONA == 1 ? 2 : 1;
            ticked_ += entry.IKONA == 1 ? 1 : -1;
            showRecipients();
        }
        form().select(list_);
    }

    void moveToNextRow() {
        win::Control& list = form().control(list_);
        if (list.current < static_cast<int>(list.rows.size())) {
            ++list.current;
        }
    }

    void chooseAttachments() {
        win::FileDialog dialog;
        dialog.title = "Wybierz plik załącznika";
        dialog.filter = "Wszystkie pliki|*.*";
        if (const std::optional<std::string> chosen = win::fileDialog(dialog)) {
            form().setValue(attach_, temba::cutString(tekstZalacznikow(*chosen), kAttachSize));
        }
    }

    // The placeholder chosen from the menu goes into the text at the caret (its end when the
    // user typed last), and the caret stays where it was.
    void insertPlaceholder() {
        const int chosen = win::popup(kWstaw);
        if (chosen == 0) {
            return;
        }
        const win::PopupMenu menu = win::parsePopup(kWstaw);
        const std::string placeholder =
            "<" + menu.items.at(static_cast<std::size_t>(chosen - 1)).text + ">";
        win::Control& text = form().control(text_);
        std::size_t caret = characters(text.value);
        if (auto at = text.extra.find("SelStart"); at != text.extra.end()) {
            caret = std::min<std::size_t>(std::stoul("0" + at->second), caret);
        }
        text.value.insert(byteOfCharacter(text.value, caret), placeholder);
        text.value = temba::cutString(text.value, kTextSize);
        text.extra["SelStart"] = std::to_string(caret);
        form().select(text_);
    }

    void send() {
        const std::string subject = temba::cutString(form().value(subject_), kSubjectSize);
        if (isBlank(subject)) {
            vorrun::MSG_OSTRZEZENIE(kBrakTematu);
            form().select(subject_);
            return;
        }
        if (ticked_ <= 0) {
            vorrun::MSG_OSTRZEZENIE(kBrakOdbiorcow);
            form().select(list_);
            return;
        }
        std::vector<std::string> failures;
        {
            win::BusyCursor busy;
            const std::string attachText = temba::cutString(form().value(attach_), kAttachSize);
            if (!isBlank(attachText)) {
                attachments_ = zalacznikiZTekstu(clipped(attachText) + "\r\n");
            }
            os::Os& os = os::osServices();
            const std::string directory = os.currentDirectory();
            failures = sendToTicked(clipped(subject));
            os.setCurrentDirectory(directory);
        }
        if (!failures.empty()) {
            std::string text = "Nie zapisano wiadomości do " + std::to_string(failures.size()) +
                               (failures.size() == 1 ? " odbiorcy:" : " odbiorców:");
            for (const std::string& failure : failures) {
                text += "|" + failure;
            }
            vorrun::MSG_OSTRZEZENIE(text);
        }
        vorrun::MSG_INFORMACJA(kZakonczono);
        SetResponse(temba::RequestCancelled);
    }

    // One message per ticked recipient; what could not be placed, each with its reason.
    std::vector<std::string> sendToTicked(const std::string& subject) {
        std::vector<std::string> failures;
        win::Control& progress = form().control(progress_);
        progress.low = 0;
        progress.high = static_cast<long>(recipients_.size());
        const std::string message = temba::cutString(form().value(text_), kTextSize);
        for (std::size_t i = 0; i < recipients_.size(); ++i) {
            progress.value = std::to_string(i + 1);
            const Odbiorca& entry = recipients_[i];
            if (entry.IKONA != 1) {
                continue;
            }
            const siblings::SendMailResult result = siblings::SENDMAIL(
                0, entry.EMAIL, subject, wypelnijTekst(message, entry), "", attachments_);
            if (!result.placed) {
                failures.push_back(entry.EMAIL + ": " + result.reason);
            }
        }
        return failures;
    }

    std::int32_t usage_;
    std::string mode_{kWszyscyZListy};
    std::uint8_t gdyBrakKontaktu_ = 1;
    std::vector<Odbiorca> recipients_;
    std::int32_t ticked_ = 0;
    std::vector<std::string> attachments_;

    int header_ = 0;
    int subject_ = 0;
    int attach_ = 0;
    int attachButton_ = 0;
    int text_ = 0;
    int insert_ = 0;
    int modes_ = 0;
    int box_ = 0;
    int list_ = 0;
    int toggle_ = 0;
    int progress_ = 0;
    int send_ = 0;
};

}  // namespace

void EMAIL(std::int32_t usage) {
    EmailWindow window(usage);
    window.Run();
}

}  // namespace qv::framework
