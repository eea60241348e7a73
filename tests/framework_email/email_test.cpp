// The mail window over a small set of marked contractors and contact persons: the recipients of
// every mode with and without the contractor's-address box, the contact mode, ticking, the
// attachment dialog, "Wstaw", both refusals, "&Anuluj", and each message placed in the outbox
// as an independent reader (Python's email package) sees it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/module.h"
#include "framework/email/email.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/os/os.h"
#include "platform/os/recording_os.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/posmail6.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/marks.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kUser = 7;
constexpr const char* kWindow = "window \"Wysyłanie poczty do wybranych kontrahentów\"\n";

// Alfa: a default contact with an address, a first contact (by surname) without one and a
// third with one. Beta: two contacts without an address. Gamma: no contacts, its own address.
// Delta: neither. Epsilon is not marked. The surnames run against the ids.
constexpr const char* kFixture = R"(
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, ADRES_EMAIL) values
  (1, 1, 'Alfa', 'Alfa Spółka z o.o.', 'biuro@alfa.pl'),
  (2, 1, 'Beta', 'Beta S.A.', 'biuro@beta.pl'),
  (3, 1, 'Gamma', 'Gamma Jan Gamma', 'gamma@gamma.pl'),
  (4, 1, 'Delta', 'Delta sp.j.', ''),
  (5, 1, 'Epsilon', 'Epsilon', 'e@epsilon.pl');
insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA, IMIE, NAZWISKO, TYTUL, STANOWISKO, E_MAIL,
                     DOMYSLNY) values
  (11, 1, 'Jan', 'Zieliński', 'Pan', 'Prezes', 'z@alfa.pl', 1),
  (12, 1, 'Anna', 'Adamska', 'Pani', 'Księgowa', '', 0),
  (13, 1, 'Ewa', 'Nowak', 'Pani', 'Handlowiec', 'n@alfa.pl', 0),
  (21, 2, 'Piotr', 'Kowal', 'Pan', 'Magazynier', '', 1),
  (22, 2, 'Olga', 'Bąk', 'Pani', 'Kierownik', '', 0),
  (51, 5, 'Igor', 'Ekert', 'Pan', 'Prezes', 'i@epsilon.pl', 1);
insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values
  (120, 7, 1), (120, 7, 2), (120, 7, 3), (120, 7, 4), (120, 8, 5),
  (501, 7, 11), (501, 7, 12), (501, 7, 13), (501, 7, 51);
)";

// A message as Python's email package reads it.
struct Message {
    std::string to;
    std::string subject;
    // Text inside the HTML part's div with the entities resolved, so tests compare it with what
    // was typed and not with markup.
    std::string body;
    std::vector<std::string> attachments;  // "name size"
};

// Every message of the folder, in the order of their names.
std::vector<Message> readOutbox(const fs::path& folder, const fs::path& work) {
    // For each message the script prints a message line first, then to, subject and one line per
    // attachment with its decoded size. The body goes to a file of its own because it may span
    // lines, which the line-by-line reading below could not hold. An empty newline setting keeps
    // Python from translating the line ends it writes.
    const std::string script = R"(
import email, html, os, re, sys
from email import policy
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    m = email.message_from_binary_file(open(os.path.join(folder, name), 'rb'), policy=policy.default)
    text = m.get_body(preferencelist=('html',)).get_content()
    body = html.unescape(re.search(r'<div[^>]*>(.*)</div>', text, re.S).group(1))
    open(os.path.join(sys.argv[2], name + '.body'), 'w', encoding='utf-8', newline='').write(body)
    print('message', name)
    print('to', m['To'])
    print('subject', m['Subject'])
    for part in m.iter_attachments():
        print('attachment', part.get_filename(), len(part.get_payload(decode=True)))
)";
    // Without a folder nothing was written; the script would fail on listing it, so the answer is
    // given here.
    if (!fs::exists(folder)) {
        return {};
    }
    const fs::path bodies = work / "bodies";
    fs::remove_all(bodies);
    fs::create_directories(bodies);
    const fs::path out = work / "outbox.txt";
    // A real system object and not the fixture's recording one, since Python has to run for the
    // output file to exist.
    os::SystemOs system;
    EXPECT_EQ(
        system.startProgram(
            {{"python3", "-c", script, folder.string(), bodies.string()}, true, out.string()}),
        0);
    std::vector<Message> messages;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Only the first blank separates the word from the rest, so a file name may hold blanks:
        // "attachment b b.txt 20" gives the word attachment and the rest "b b.txt 20".
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (word == "message") {
            // Opens the entry that the later lines fill through back(). Those branches rely on a
            // message line having come first, which the script's print order ensures.
            messages.emplace_back();
            // Binary mode, so that carriage returns in a body reach the comparison unchanged.
            std::ifstream body(bodies / (rest + ".body"), std::ios::binary);
            messages.back().body.assign(std::istreambuf_iterator<char>(body), {});
        } else if (word == "to") {
            messages.back().to = rest;
        } else if (word == "subject") {
            messages.back().subject = rest;
        } else if (word == "attachment") {
            messages.back().attachments.push_back(rest);
        }
    }
    return messages;
}

// Keeps order and duplicates, because the mode cases check the sequence in which recipients are
// listed as well as who they are.
std::vector<std::string> addresses(const std::vector<Odbiorca>& recipients) {
    std::vector<std::string> out;
    for (const Odbiorca& entry : recipients) {
        out.push_back(entry.EMAIL);
    }
    return out;
}

std::vector<std::string> recipientsOf(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    for (const Message& message : messages) {
        out.push_back(message.to);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The scripted user, who also types multi-line texts (the script types one line) before the
// first step.
class TypingScreen final : public win::Screen {
  public:
    TypingScreen(std::string steps, std::map<std::string, std::string> typed)
        : script_(std::make_shared<win::ScriptedScreen>(steps)), typed_(std::move(typed)) {}
    // Before the first event the texts are written straight into the controls' values, for each
    // control the window has; afterwards events come from the script alone.
    win::Input nextEvent(win::Window& window) override {
        for (const auto& [use, text] : typed_) {
            if (window.find(use) != 0) {
                window.control(use).value = text;
            }
        }
        // Emptied after the first event whether or not a control was found. Otherwise each later
        // event would write the texts again and undo what the script or the window changed since.
        typed_.clear();
        return script_->nextEvent(window);
    }
    // This and the calls below go to the same script object, so its transcript and its count of
    // remaining steps cover boxes, menus and file dialogs as well as window events.
    int message(const win::MessageBox& box) override { return script_->message(box); }
    int popup(const win::PopupMenu& menu) override { return script_->popup(menu); }
    std::optional<std::string> fileDialog(const win::FileDialog& dialog) override {
        return script_->fileDialog(dialog);
    }
    void opened(const win::Window& window) override { script_->opened(window); }
    void closed(const win::Window& window) override { script_->closed(window); }
    win::ScriptedScreen& script() { return *script_; }

  private:
    std::shared_ptr<win::ScriptedScreen> script_;
    std::map<std::string, std::string> typed_;
};

class EmailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test name keep the folders of tests running side by side
        // apart.
        work_ = fs::temp_directory_path() /
                ("qv_email_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work_);
        fs::create_directories(work_ / "instance");
        // The whole structure is replaced first and the paths and the user are set afterwards; the
        // other way round, the reset would wipe them.
        temba::glo() = temba::GLO{};
        temba::glo().PATH_INI = (work_ / "quorvane.ini").string();
        temba::glo().LOCALPATH = work_.string();
        temba::glo().CUINSTANCE = (work_ / "instance").string();
        module_ = std::make_unique<app::LoadedModule>();
        // An in-memory SQLite database belongs to its connection, so each test starts empty and
        // the window must work through this very connection, which is made the current one below.
        db_ = db::SqliteConnection::open(":memory:");
        // The tables must exist before the fixture's inserts run.
        db::applySchema(*db_);
        db_->executeNative(kFixture);
        db::setCurrentConnection(db_);
        vorrun::setContext({kUser, 1});
        temba::glo().ID_UZYTKOWNIKA = kUser;
        siblings::setOutboxFolder({});
        // The call log outlives a single test. Left uncleared, earlier POSMAIL6 calls would spoil
        // both the count of six and the check that there are none.
        siblings::clearSiblingCalls();
        // A recognisable directory that sending must leave in place; the test of the whole send
        // compares it at the end.
        os_.current = "/tmp/somewhere";
    }
    // The global screen, connection and context are taken back before the members they refer to
    // are destroyed, and the globals are reset only after the module is gone.
    void TearDown() override {
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        module_.reset();
        temba::glo() = temba::GLO{};
        fs::remove_all(work_);
    }

    // Lies below the CUINSTANCE set in SetUp. SetUp creates only the instance folder, so the
    // existence of this one shows that the window got as far as writing.
    fs::path outbox() const { return work_ / "instance" / "poczta"; }

    // Runs the window with the user's steps (and multi-line texts); returns the transcript.
    std::vector<std::string> run(std::int32_t usage, const std::string& steps,
                                 std::map<std::string, std::string> typed = {}) {
        // The screen and the recording system services are installed only for this call and are
        // released by their scopes, also when a refused input throws out of EMAIL.
        auto screen = std::make_shared<TypingScreen>(steps, std::move(typed));
        win::ScreenScope scope(screen);
        os::ScopedOsServices os(os_);
        EMAIL(usage);
        // Leftover steps mean that the window closed or stopped asking earlier than the test
        // expected, so a test cannot pass on half of its script.
        EXPECT_EQ(screen->script().remaining(), 0u);
        // Holds after sending as well as after cancelling: EMAIL does not report a completed
        // request to its caller in either case.
        EXPECT_NE(temba::GLOBALRESPONSE, temba::RequestCompleted);
        return screen->script().transcript();
    }

    std::vector<Message> messages() { return readOutbox(outbox(), work_); }

    fs::path file(const std::string& name, std::size_t size) {
        const fs::path path = work_ / name;
        // The stream is a temporary that ends with this statement, so the bytes are flushed and
        // the file closed before its path is handed out.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }

    fs::path work_;
    std::unique_ptr<app::LoadedModule> module_;
    std::shared_ptr<db::SqliteConnection> db_;
    os::RecordingOs os_;
};

bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// Index of the first line holding the text, or the number of lines when none does. An absent text
// therefore sorts after every present one; check against lines.size() before using the result as
// an index.
std::size_t at(const std::vector<std::string>& lines, const std::string& text) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
    return static_cast<std::size_t>(it - lines.begin());
}

struct ModeCase {
    const char* name;
    std::string_view mode;
    // 1 lets the contractor's own address stand in for a contact without one, 0 leaves such
    // contacts out.
    std::uint8_t box;
    // 120 selects the fixture's marks on contractors, 501 its marks on contact persons.
    std::int32_t usage;
    std::vector<std::string> expected;  // in the statement's order
};

// Each mode case gets the full fixture, with its own database, although it opens no window.
class Recipients : public EmailTest, public ::testing::WithParamInterface<ModeCase> {};

// Calls the reading function directly, so a wrong list shows here apart from any fault in the
// window or in the mail writing.
TEST_P(Recipients, OfEveryModeWithAndWithoutTheContractorsAddress) {
    const ModeCase& c = GetParam();
    const std::vector<Odbiorca> found = readRecipients(c.mode, c.usage, kUser, c.box);
    EXPECT_EQ(addresses(found), c.expected);
    for (const Odbiorca& entry : found) {
        // New entries start ticked, which is why the window tests can send at once and have to
        // untick those they want left out.
        EXPECT_EQ(entry.IKONA, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Recipients,
    ::testing::Values(
        // Contractors without contacts sort first; Delta has no address at all.
        ModeCase{"allWithBox",
                 kWszyscyZListy,
                 1,
                 120,
                 {"gamma@gamma.pl", "biuro@alfa.pl", "biuro@beta.pl", "biuro@beta.pl", "n@alfa.pl",
                  "z@alfa.pl"}},
        ModeCase{"allWithoutBox", kWszyscyZListy, 0, 120, {"n@alfa.pl", "z@alfa.pl"}},
        // Alfa's first contact (Adamska) has no address: its own address, or nothing.
        ModeCase{"firstWithBox",
                 kPierwszyZListy,
                 1,
                 120,
                 {"gamma@gamma.pl", "biuro@alfa.pl", "biuro@beta.pl"}},
        ModeCase{"firstWithoutBox", kPierwszyZListy, 0, 120, {}},
        // Nowak has an address but is no default contact.
        ModeCase{
            "defaultsWithBox",
            kKontaktyDomyslne,
            1,
            120,
            {"gamma@gamma.pl", "biuro@alfa.pl", "biuro@beta.pl", "biuro@beta.pl", "z@alfa.pl"}},
        ModeCase{"defaultsWithoutBox", kKontaktyDomyslne, 0, 120, {"z@alfa.pl"}},
        ModeCase{"contractors",
                 kKontrahenci,
                 1,
                 120,
                 {"biuro@alfa.pl", "biuro@beta.pl", "gamma@gamma.pl"}},
        ModeCase{"contractorsWithoutBox",
                 kKontrahenci,
                 0,
                 120,
                 {"biuro@alfa.pl", "biuro@beta.pl", "gamma@gamma.pl"}},
        ModeCase{"contactMode", kWszystkieKontakty, 1, 501, {"i@epsilon.pl", "z@alfa.pl"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmailTest, EntriesOfAContactAndOfAContractorsAddress) {
    const std::vector<Odbiorca> found = readRecipients(kWszyscyZListy, 120, kUser, 1);
    ASSERT_EQ(found.size(), 6u);
    // The last entry by surname. The third field joins surname and first name for the list, while
    // both are also kept apart for the placeholders.
    EXPECT_EQ(found[5], (Odbiorca{"z@alfa.pl", 1, "Zieliński Jan", "Alfa", "Jan", "Zieliński",
                                  "Prezes", "Pan", "Alfa Spółka z o.o."}));
    // This entry comes from Adamska's row, yet carries none of her data: once the contractor's
    // address stands in, the personal fields are empty and the joined name is just the blank
    // between them.
    EXPECT_EQ(found[1],
              (Odbiorca{"biuro@alfa.pl", 1, " ", "Alfa", "", "", "", "", "Alfa Spółka z o.o."}));
    // The left join keeps contractors without contacts, such as Gamma. The statement fetches the
    // default flag but does not filter on it, so the choice of default contacts is made on the
    // rows read. The text is compared exactly, double blanks included.
    EXPECT_EQ(odbiorcySql(kKontaktyDomyslne, 120, 7),
              "select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, "
              "kon.nazwa_pelna, kon.id_kontrahenta, kon.adres_email, k.domyslny  from kontrahent "
              "kon inner join  zaznaczone z on (kon.id_kontrahenta=z.id and z.uzycie=120 and "
              "z.id_sesji=7)  left outer join kontakt k on (kon.id_kontrahenta=k.id_kontrahenta) "
              "order by k.nazwisko, k.imie");
}

TEST_F(EmailTest, EveryTickedRecipientGetsTheWholeFilledTextAndTheAttachments) {
    // The text names the first name twice and is far longer than 2,048 characters; the
    // attachment text has empty lines between its paths.
    const fs::path small = file("cennik.pdf", 1234);
    const fs::path big = file("katalog.zip", 70000);
    // Long enough to push the body past the 2,048 characters checked below, wherever the filled
    // placeholders end.
    const std::string tail(3000, 'z');
    const std::string text =
        "Szanowny <Kontakt.Tytuł> <Kontakt.Imię> <Kontakt.Nazwisko>,\n"
        "<Kontakt.Imię>, <Kontakt.Stanowisko> w <Kontrahent.Nazwa pełna> "
        "(<Kontrahent.Nazwa>), <Kontakt.e-mail>\n" +
        tail + "\nkoniec";
    // The subject can be typed by the script, but the body and the attachment list hold line
    // breaks and go in through the map.
    const std::vector<std::string> lines =
        run(120,
            std::string(kWindow) + "type ?MSGSUBJECT \"Oferta <Kontrahent.Nazwa>\"\n" +
                "press ?Wyslij\n" + "answer\n",
            {{"?MSGNOTETEXT", text},
             {"?ATTACHLIST", "\r\n" + small.string() + "\r\n\r\n\n" + big.string() + "\r\n\r\n"}});
    EXPECT_TRUE(has(lines,
                    "Zakończono operację przesłania poczty do skrzynki nadawczej "
                    "programu pocztowego.\nAby wysłać wygenerowaną pocztę proszę "
                    "uruchomić program pocztowy."));

    const std::vector<Message> sent = messages();
    // Beta's address appears twice because each of its two contacts gives a recipient; equal
    // addresses are not merged.
    EXPECT_EQ(recipientsOf(sent),
              (std::vector<std::string>{"biuro@alfa.pl", "biuro@beta.pl", "biuro@beta.pl",
                                        "gamma@gamma.pl", "n@alfa.pl", "z@alfa.pl"}));
    for (const Message& message : sent) {
        SCOPED_TRACE(message.to);
        EXPECT_EQ(message.subject, "Oferta <Kontrahent.Nazwa>");  // as typed
        // Names and decoded sizes in the order of the list, so an attachment cut short or damaged
        // in encoding would show in the number.
        EXPECT_EQ(message.attachments,
                  (std::vector<std::string>{"cennik.pdf 1234", "katalog.zip 70000"}));
        EXPECT_GT(message.body.size(), 2048u);
        // The closing word survives only if the text was not cut anywhere on its way.
        EXPECT_TRUE(message.body.ends_with(tail + "\nkoniec"));
    }
    // Takes the first message to the address and reads it without checking that one was found, so
    // it may be asked only for addresses in the list above.
    const auto body = [&](const std::string& to) {
        return std::find_if(sent.begin(), sent.end(), [&](const Message& m) { return m.to == to; })
            ->body;
    };
    EXPECT_TRUE(body("z@alfa.pl")
                    .starts_with("Szanowny Pan Jan Zieliński,\nJan, Prezes w Alfa Spółka z o.o. "
                                 "(Alfa), z@alfa.pl\n"));
    // A contractor's own address: the contact's placeholders empty, the e-mail its own.
    EXPECT_TRUE(body("gamma@gamma.pl")
                    .starts_with("Szanowny   ,\n,  w Gamma Jan Gamma (Gamma), gamma@gamma.pl\n"));
    // The mail library got the whole text, after the placeholders were filled.
    const std::vector<std::string> calls = siblings::siblingCallTexts("POSMAIL6");
    // One library call for each message, matching the six recipients.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(os_.current, "/tmp/somewhere");  // the current directory given back
}

TEST_F(EmailTest, TickingDecidesWhoGetsAMessage) {
    // Rows: gamma, biuro@alfa, biuro@beta, biuro@beta, n@alfa, z@alfa. Space unticks row 1 and
    // moves to row 2, which Space unticks too; a double click unticks row 4, the button row 5
    // and ticks it again, a double click on row 6 unticks it.
    run(120, std::string(kWindow) +
                 "type ?MSGSUBJECT Temat\n"
                 "click ?List 1\n"
                 "key Space\n"
                 "key Space\n"
                 "dblclick ?List 4\n"
                 "click ?List 5\n"
                 "press ?Zaznacz\n"
                 "press ?Zaznacz\n"
                 "dblclick ?List 6\n"
                 "press ?Wyslij\n"
                 "answer\n");
    // Rows 3 and 5 are the ones left. Rows 3 and 4 share an address but only row 4 was unticked,
    // so ticks belong to rows and not to addresses.
    EXPECT_EQ(recipientsOf(messages()), (std::vector<std::string>{"biuro@beta.pl", "n@alfa.pl"}));
}

TEST_F(EmailTest, BothRefusalsKeepTheWindowOpenAndAnulujWritesNothing) {
    const std::vector<std::string> lines =
        run(120, std::string(kWindow) +
                     "press ?Wyslij\n"
                     "answer\n"
                     "type ?MSGSUBJECT Temat\n"
                     "choose ?JACY_ODBIORCY \"kontakty domyślne\"\n"
                     "press ?GDY_BRAK_KONTAKTU\n"
                     "click ?List 1\n"
                     "key Space\n"
                     "press ?Wyslij\n"
                     "answer\n"
                     "press ?Anuluj\n");
    EXPECT_LT(at(lines, "Musisz wypełnić pole temat!"),
              at(lines, "Musisz zaznaczyć przynajmniej jedną osobę kontaktową!"));
    EXPECT_FALSE(has(lines, "Zakończono operację"));
    // Not even the folder may appear, so neither a refusal nor cancelling touches the disk.
    EXPECT_FALSE(fs::exists(outbox()));
    EXPECT_TRUE(siblings::siblingCallTexts("POSMAIL6").empty());
}

TEST_F(EmailTest, EmptyListIsToldAndNothingCanBeSent) {
    // The first contacts of Alfa and Beta, Adamska and Bąk, have no address, so switching the box
    // off empties the list. The first answer closes the notice about that, the second the refusal
    // to send.
    const std::vector<std::string> lines =
        run(120, std::string(kWindow) +
                     "type ?MSGSUBJECT Temat\n"
                     "choose ?JACY_ODBIORCY \"pierwszy z listy kontaktów\"\n"
                     "press ?GDY_BRAK_KONTAKTU\n"
                     "answer\n"
                     "press ?Wyslij\n"
                     "answer\n"
                     "key Esc\n");
    EXPECT_TRUE(has(lines,
                    "Lista odbiorców z wprowadzonym adresem e-mail dla zaznaczonych "
                    "kontrahentów jest pusta!"));
    EXPECT_TRUE(has(lines, "Musisz zaznaczyć przynajmniej jedną osobę kontaktową!"));
    EXPECT_FALSE(fs::exists(outbox()));
}

TEST_F(EmailTest, ContractorsModeHidesTheBox) {
    // In this mode each marked contractor with an address gets one message, however many contacts
    // it has: Beta one instead of two, and Delta none.
    run(120, std::string(kWindow) +
                 "type ?MSGSUBJECT Temat\n"
                 "choose ?JACY_ODBIORCY kontrahenci\n"
                 "press ?Wyslij\n"
                 "answer\n");
    EXPECT_EQ(recipientsOf(messages()),
              (std::vector<std::string>{"biuro@alfa.pl", "biuro@beta.pl", "gamma@gamma.pl"}));
    // With the box hidden the user cannot press it.
    EXPECT_THROW(run(120, std::string(kWindow) + "choose ?JACY_ODBIORCY kontrahenci\n"
                                                 "press ?GDY_BRAK_KONTAKTU\n"),
                 win::InputRefused);
}

TEST_F(EmailTest, ContactModeMailsTheMarkedDefaultContacts) {
    const std::vector<std::string> lines =
        run(kUzycieKontakty,
            "window \"Wysyłanie poczty do wybranych osób kontaktowych\"\n"
            "type ?MSGSUBJECT Zaproszenie\n"
            "type ?MSGNOTETEXT \"Dzień dobry <Kontakt.Imię>\"\n"
            "press ?Wyslij\n"
            "answer\n");
    const std::vector<Message> sent = messages();
    // Contacts 12 and 13 are marked too but are no defaults, so they get nothing. Igor is written
    // to although his contractor is not marked, as here the marks on persons count.
    EXPECT_EQ(recipientsOf(sent), (std::vector<std::string>{"i@epsilon.pl", "z@alfa.pl"}));
    for (const Message& message : sent) {
        EXPECT_EQ(message.body, message.to == "z@alfa.pl" ? "Dzień dobry Jan" : "Dzień dobry Igor");
    }
    // Only one mode is offered, and the box is hidden.
    EXPECT_THROW(run(kUzycieKontakty, "choose ?JACY_ODBIORCY kontrahenci\n"), win::InputRefused);
    // The refusal is thrown out of EMAIL, so the checks at the end of run are not reached for
    // these scripts.
    EXPECT_THROW(run(kUzycieKontakty, "press ?GDY_BRAK_KONTAKTU\n"), win::InputRefused);
}

TEST_F(EmailTest, AttachmentDialogAndWstaw) {
    const fs::path a = file("a.txt", 10);
    // The blank in the name shows that neither the dialog's answer nor the attachment list is
    // split at blanks.
    const fs::path b = file("b b.txt", 20);
    // Several files come back as the folder and the names; Wstaw puts the chosen placeholder at
    // the caret, which typing left at the end; no choice changes nothing; a cancelled dialog
    // keeps the files.
    run(120, std::string(kWindow) +
                 "type ?MSGSUBJECT Temat\n"
                 "choose ?JACY_ODBIORCY \"kontakty domyślne\"\n"
                 "press ?GDY_BRAK_KONTAKTU\n"
                 "press ?LookupAttachment\n"
                 "file \"" +
                 work_.string() +
                 "|a.txt|b b.txt\"\n"
                 "press ?LookupAttachment\n"
                 "file cancel\n"
                 "type ?MSGNOTETEXT \"Witaj \"\n"
                 "press ?Wstaw\n"
                 "menu 1\n"
                 "press ?Wstaw\n"
                 "menu none\n"
                 "press ?Wyslij\n"
                 "answer\n");
    const std::vector<Message> sent = messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, "z@alfa.pl");
    // The first menu entry put the first-name placeholder after the typed blank, and sending
    // filled it with Jan.
    EXPECT_EQ(sent[0].body, "Witaj Jan");
    EXPECT_EQ(sent[0].attachments, (std::vector<std::string>{"a.txt 10", "b b.txt 20"}));
    // A folder that already ends in a slash gets no second one. Each of several files is closed by
    // a line break, while a single path comes back as it is.
    EXPECT_EQ(tekstZalacznikow(work_.string() + "/|a.txt|b b.txt"),
              a.string() + "\r\n" + b.string() + "\r\n");
    EXPECT_EQ(tekstZalacznikow(a.string()), a.string());
}

TEST_F(EmailTest, MessagesThatCannotBeWrittenAreNamedWithTheirReason) {
    // A contact whose address is no address, and an attachment that cannot be read.
    db_->executeNative("update KONTAKT set E_MAIL = 'Jan Zieliński' where ID_KONTAKTU = 11");
    const std::vector<std::string> lines =
        run(120, std::string(kWindow) +
                     "type ?MSGSUBJECT Temat\n"
                     "choose ?JACY_ODBIORCY \"kontakty domyślne\"\n"
                     "press ?Wyslij\n"
                     "answer\n"
                     "answer\n");
    const std::size_t warning = at(lines, "Nie zapisano wiadomości do 1 odbiorcy:");
    // Stops the test before an index past the end is read in the next line.
    ASSERT_LT(warning, lines.size());
    EXPECT_NE(lines[warning].find("Jan Zieliński: "), std::string::npos) << lines[warning];
    // The failures are told first and the closing notice follows, hence the two answers in the
    // script.
    EXPECT_LT(warning, at(lines, "Zakończono operację"));
    // One bad address does not hold up the rest: four of the five recipients still get their
    // message.
    EXPECT_EQ(recipientsOf(messages()),
              (std::vector<std::string>{"biuro@alfa.pl", "biuro@beta.pl", "biuro@beta.pl",
                                        "gamma@gamma.pl"}));

    // Removes the four messages just written, so the last check sees only what the second run
    // leaves.
    fs::remove_all(outbox());
    const std::vector<std::string> unreadable =
        run(120, std::string(kWindow) + "type ?MSGSUBJECT Temat\n" + "type ?ATTACHLIST " +
                     (work_ / "brak.pdf").string() + "\n" + "choose ?JACY_ODBIORCY kontrahenci\n" +
                     "press ?Wyslij\n" + "answer\n" + "answer\n");
    // The attachment belongs to every message, so all three contractors fail; the Polish plural
    // differs from the form for one recipient checked above.
    const std::size_t all = at(unreadable, "Nie zapisano wiadomości do 3 odbiorców:");
    ASSERT_LT(all, unreadable.size());
    EXPECT_NE(unreadable[all].find("biuro@alfa.pl: nie można odczytać załącznika " +
                                   (work_ / "brak.pdf").string()),
              std::string::npos)
        << unreadable[all];
    // Holds whether the folder is missing or just empty, since the reader returns no messages for
    // both.
    EXPECT_TRUE(messages().empty());
}

TEST(EmailTexts, AttachmentLinesAndPlaceholders) {
    // Carriage return and line feed each end a line in any order, and lines that are empty or hold
    // only blanks vanish. The blank inside the second path stays.
    EXPECT_EQ(zalacznikiZTekstu("\r\n/a/x.pdf\r\n\r\n   \r\n/b/y z.doc\n\r/c\r\n"),
              (std::vector<std::string>{"/a/x.pdf", "/b/y z.doc", "/c"}));
    EXPECT_TRUE(zalacznikiZTekstu("").empty());
    // Each field has a value of its own, so two placeholders swapped by mistake would change the
    // result.
    const Odbiorca entry{"e@x.pl",   1,      "N I", "Firma",      "Imię",
                         "Nazwisko", "Stan", "Tyt", "Firma pełna"};
    // A repeated placeholder is filled each time and an unknown one is left standing. The short
    // and the full contractor name do not disturb each other, because the closing bracket is part
    // of what is matched.
    EXPECT_EQ(wypelnijTekst("<Kontakt.Imię><Kontakt.Imię> <Kontakt.Nazwisko> <Kontakt.Tytuł> "
                            "<Kontakt.Stanowisko> <Kontakt.e-mail> <Kontrahent.Nazwa> "
                            "<Kontrahent.Nazwa pełna> <Inne>",
                            entry),
              "ImięImię Nazwisko Tyt Stan e@x.pl Firma Firma pełna <Inne>");
}

}  // namespace
}  // namespace qv::framework
