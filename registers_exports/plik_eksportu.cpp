// Export files: typed names, the overwrite question, writing beside the target, the file-name
// prompt and the progress window; the stop box, the transaction and the posted marks.

#include "registers_exports/plik_eksportu.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "app/output_state.h"
#include "framework/window_shape.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/events.h"
#include "platform/runtime/windows/screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"

namespace qv::registers {
namespace fs = std::filesystem;

namespace {

// Serves OknoNazwyPliku twice, as the window's title and as its heading line.
constexpr std::string_view kTytulPrompt = "Eksport dokumentów do programu RAKS";
// Documents marked by one update statement.
constexpr std::size_t kOznaczanychNaRaz = 500;
// SQLite's "busy" (the primary code of an extended one).
constexpr int kZajeta = 5;
// Tries of a writer's start, each waiting the connection's busy wait (5 s): about a minute.
constexpr int kProbZapisu = 12;

// A writer's start on the embedded database: while another writer holds it, tried again; a
// database still busy then is told in the system's words.
void zacznijZapis(db::SqliteConnection& db) {
    // "begin immediate" asks for the write lock at once, so a rival writer is met here and not at
    // a later update. The loop ends by success, by an error other than busy, or by the twelfth
    // busy answer.
    for (int proba = 1;; ++proba) {
        try {
            db.executeNative("begin immediate");
            return;
        } catch (const db::Error& e) {
            // SQLite keeps the primary code in the low byte: the extended code 261 gives 261 &
            // 0xFF = 5 and is tried again as well.
            if ((e.code() & 0xFF) != kZajeta) {
                throw;
            }
            // The error code is kept and only the text is replaced, so a caller can still tell
            // that the database was busy.
            if (proba == kProbZapisu) {
                throw db::Error(e.code(),
                                "Baza danych jest zajęta przez innego użytkownika. Spróbuj "
                                "ponownie za chwilę.");
            }
        }
    }
}

// On a server, the writer's transaction of an export holds this lock to its end.
constexpr const char* kBlokadaEksportu =
    "declare @wynik int; exec @wynik = sp_getapplock @Resource = 'qv_oznaczenia_ksiegowania', "
    "@LockMode = 'Exclusive', @LockOwner = 'Transaction'; if @wynik < 0 raiserror('Eksport "
    "innego użytkownika nie zakończył się w czasie oczekiwania.', 16, 1)";

// The documents of a table marked as posted, a batch of ids to a statement.
void oznacz(db::Connection& db, std::string_view tabela, std::string_view klucz,
            const std::vector<long long>& dokumenty) {
    // With 1200 ids, od takes the values 0, 500 and 1000, giving statements of 500, 500 and 200
    // ids. An empty list runs no statement, so "in ()" is never sent.
    for (std::size_t od = 0; od < dokumenty.size(); od += kOznaczanychNaRaz) {
        std::string sql = "update ";
        sql.append(tabela).append(" set DOK_ZAKSIEGOWANY=1 where ").append(klucz).append(" in (");
        const std::size_t koniec = std::min(dokumenty.size(), od + kOznaczanychNaRaz);
        for (std::size_t i = od; i < koniec; ++i) {
            if (i != od) {
                sql += ',';
            }
            sql += std::to_string(dokumenty[i]);
        }
        sql += ')';
        db.execute(sql);
    }
}

// Opens no transaction of its own. Both callers hold a Transakcja around it, so that the two
// tables are marked together or not at all.
void oznaczObie(db::Connection& db, const std::vector<long long>& handlowe,
                const std::vector<long long>& finansowe) {
    oznacz(db, "DOKUMENT_HANDLOWY", "ID_DOKUMENTU_HANDLOWEGO", handlowe);
    oznacz(db, "DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO", finansowe);
}

}  // namespace

void pokazPrzerwanie(std::string_view tekst, std::string_view tytul) {
    win::message(tekst, tytul, win::Icon::Hand, win::button::Ok);
}

// An embedded writer starts through zacznijZapis and is done. Other starts go through wykonaj, and
// a writer on a server then takes the export lock too. The plain SQLite "begin" takes no write
// lock yet.
Transakcja::Transakcja(db::Connection& db, bool zapis) : db_(db) {
    if (auto* embedded = dynamic_cast<db::SqliteConnection*>(&db_); embedded && zapis) {
        zacznijZapis(*embedded);
        return;
    }
    wykonaj("begin", "begin transaction");
    if (zapis) {
        try {
            // The lock's owner is the transaction, so it can be taken only after the begin, and
            // commit or rollback releases it.
            db_.execute(kBlokadaEksportu);
        } catch (...) {
            // No destructor runs for an object whose constructor throws, so the transaction just
            // begun is rolled back here; otherwise it would stay open on the connection.
            try {
                db_.execute("rollback transaction");
            } catch (...) {
                // The lock's failure is the one to report.
            }
            throw;
        }
    }
}

// Undoes whatever was not committed. Errors are swallowed because an exception leaving a
// destructor would end the program.
Transakcja::~Transakcja() {
    if (otwarta_) {
        try {
            wykonaj("rollback", "rollback transaction");
        } catch (...) {
            // The failure that brought us here is the one to report.
        }
    }
}

void Transakcja::zatwierdz() {
    wykonaj("commit", "commit transaction");
    // Cleared only once the commit has gone through: if it throws, the flag stays set and the
    // destructor still tries a rollback.
    otwarta_ = false;
}

// Each step is passed in both spellings and the connection's type picks one; any connection other
// than SqliteConnection gets the T-SQL text.
void Transakcja::wykonaj(const char* sqlite, const char* tsql) {
    if (auto* embedded = dynamic_cast<db::SqliteConnection*>(&db_)) {
        embedded->executeNative(sqlite);
    } else {
        db_.execute(tsql);
    }
}

void oznaczZaksiegowane(const std::vector<long long>& handlowe,
                        const std::vector<long long>& finansowe) {
    // With nothing to mark, no transaction is opened.
    if (handlowe.empty() && finansowe.empty()) {
        return;
    }
    // db is declared before t, so after an exception t is destroyed first and can still roll back
    // over a live connection.
    auto db = db::currentConnection();
    Transakcja t(*db);
    oznaczObie(*db, handlowe, finansowe);
    t.zatwierdz();
}

// The updates go through the current connection and the commit through t, so t must have been
// begun on that same connection.
void oznaczIZatwierdz(Transakcja& t, const fs::path& plik, const std::vector<long long>& handlowe,
                      const std::vector<long long>& finansowe) {
    // A rollback cannot take back the file already written, so a database failure becomes a
    // message saying that the file exists but the marks do not. t stays uncommitted and is rolled
    // back when its owner destroys it.
    try {
        oznaczObie(*db::currentConnection(), handlowe, finansowe);
        t.zatwierdz();
    } catch (const std::exception& e) {
        std::string tekst = "Plik ";
        tekst.append(plik.string())
            .append(" został zapisany, ale dokumentów nie oznaczono jako zaksięgowane.|")
            .append(e.what());
        throw PrzerwanyEksport{std::move(tekst)};
    }
}

// Only builds the text: number "FV 12" and reason "overflow" give "Dokument FV 12: kwota poza
// zakresem liczb (overflow).".
std::string kwotaPozaZakresem(std::string_view numer, const std::exception& e) {
    std::string tekst = "Dokument ";
    tekst.append(clipped(numer)).append(": kwota poza zakresem liczb (").append(e.what());
    return tekst.append(").");
}

// Gives an absolute path that ends in a file name, or nothing. PlikTymczasowy relies on both
// parts: it lists the parent folder and builds its own name from the file name.
std::optional<fs::path> sciezkaPlikuEksportu(std::string_view typed) {
    std::string name = clipped(typed);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.back() == '/') {
        return std::nullopt;
    }
    const fs::path path(name);
    // Compared part by part, so "a..b.dbf" passes and only a whole ".." is refused.
    for (const fs::path& part : path) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    if (!path.has_filename() || path.filename() == ".") {
        return std::nullopt;
    }
    if (path.is_absolute()) {
        return path;
    }
    // With the documents folder "/home/dok", "vat.dbf" becomes "/home/dok/vat.dbf", while
    // "raks/vat.dbf" has a folder of its own and goes under the current directory.
    const fs::path pod(nazwaWFolderzeDokumentow(name));
    return pod.is_absolute() ? pod : fs::current_path() / pod;
}

std::string nazwaWFolderzeDokumentow(std::string_view nazwa) {
    std::string folder = clipped(temba::glo().CUDOCUMENTS);
    // The test for an empty folder also protects folder.back() below, which needs at least one
    // character.
    if (nazwa.find_first_of("\\/") != std::string::npos || folder.empty() || nazwa.empty()) {
        return std::string(nazwa);
    }
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + (folder.back() == '/' ? "" : "/") + std::string(nazwa);
}

namespace {

// "Plik … już istnieje.|Czy zastąpić?", No the default: true when answered Yes.
bool zgodaNaZastapienie(const fs::path& path) {
    std::string pytanie = "Plik ";
    pytanie.append(path.string()).append(" już istnieje.|Czy zastąpić?");
    return win::message(pytanie, vorrun::kTitlePytanie, win::Icon::Question,
                        win::button::Yes | win::button::No, win::button::No) == win::button::Yes;
}

// The test pause of the environment: the FIFO it names opened and one byte read.
void pauzaZSrodowiska() {
    const char* fifo = std::getenv("QV_EXPORT_TEST_PAUSE");
    if (fifo == nullptr || *fifo == '\0') {
        return;
    }
    // Opening a FIFO for reading blocks until a writer opens it, and that wait is part of the
    // pause. A failed open means no pause.
    const int fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char bajt = 0;
        [[maybe_unused]] const ssize_t przeczytane = ::read(fd, &bajt, 1);
        ::close(fd);
    }
}

}  // namespace

// zastapic is written only when a path is returned. It carries the user's consent on to
// umiescPlik, which otherwise must not overwrite.
std::optional<fs::path> celEksportu(std::string_view typed, bool* zastapic) {
    auto path = sciezkaPlikuEksportu(typed);
    if (!path) {
        vorrun::MSG_OSTRZEZENIE("Nieprawidłowa nazwa pliku: " + clipped(typed));
        return std::nullopt;
    }
    // With an error code, exists does not throw: a path that cannot be examined counts as absent,
    // and the placing in umiescPlik is what settles it.
    std::error_code ec;
    const bool istnieje = fs::exists(*path, ec);
    if (istnieje && !zgodaNaZastapienie(*path)) {
        return std::nullopt;
    }
    if (zastapic != nullptr) {
        *zastapic = istnieje;
    }
    return path;
}

// Returns a reference to one function shared by the whole process. Assigning to it installs a
// hook; while it is empty, umiescPlik uses the pause from the environment.
std::function<void()>& pauzaPrzedUmieszczeniem() {
    static std::function<void()> pauza;
    return pauza;
}

// The pause sits before the placing, in the interval after the question when another program may
// still create the target.
bool umiescPlik(PlikTymczasowy& plik, bool zastapic) {
    if (const auto& pauza = pauzaPrzedUmieszczeniem()) {
        pauza();
    } else {
        pauzaZSrodowiska();
    }
    // Here the target was absent when celEksportu looked. If it has appeared since, zajmijNazwe
    // leaves it alone and the user is asked now. After a No the temporary still belongs to plik,
    // whose destructor removes it.
    if (!zastapic) {
        if (plik.zajmijNazwe()) {
            return true;
        }
        if (!zgodaNaZastapienie(plik.cel())) {
            return false;
        }
    }
    plik.zastap();
    return true;
}

namespace {

// A temporary file of a target: "." + the target's name + "." + six letters or digits + ".tmp".
constexpr std::string_view kPrzyrostekTymczasowego = ".tmp";
// Has to match the six X of the mkstemps pattern in PlikTymczasowy, or leftovers would no longer
// be recognised.
constexpr std::size_t kZnakowTymczasowego = 6;

// For the target "a.dbf" the start is ".a.dbf.", so ".a.dbf.Xk3f9Q.tmp" fits with 7 + 6 + 4 = 17
// characters. The exact length keeps out temporaries of longer names such as "a.dbf.b" and makes
// sure that start and ending do not overlap.
bool tymczasowyCelu(const std::string& nazwa, const std::string& celu) {
    std::string poczatek(1, '.');
    poczatek.append(celu).append(1, '.');
    if (nazwa.size() != poczatek.size() + kZnakowTymczasowego + kPrzyrostekTymczasowego.size() ||
        !nazwa.starts_with(poczatek) || !nazwa.ends_with(kPrzyrostekTymczasowego)) {
        return false;
    }
    const std::string_view znaki =
        std::string_view(nazwa).substr(poczatek.size(), kZnakowTymczasowego);
    return std::all_of(znaki.begin(), znaki.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The target's temporaries that no export holds (their writer was killed): a live one is
// locked by its writer for as long as it exists. Only regular files of the pattern are taken.
void usunPorzuconeTymczasowe(const fs::path& cel) {
    // The clean-up never stops an export: an unreadable folder ends the loop quietly, and a file
    // that cannot be opened is passed over.
    std::error_code ec;
    const fs::path folder = cel.parent_path();
    const std::string nazwaCelu = cel.filename().string();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path sciezka = it->path();
        if (!tymczasowyCelu(sciezka.filename().string(), nazwaCelu)) {
            continue;
        }
        // O_NOFOLLOW refuses a symbolic link with a matching name, and O_NONBLOCK keeps the open
        // from hanging on a FIFO.
        const int fd = ::open(sciezka.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        // LOCK_NB fails at once on a file that a live export holds. The name is removed while the
        // lock is held, so a writer still waiting to lock that file gets it with a link count of 0
        // and makes another.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(sciezka.c_str());
        }
        ::close(fd);
    }
}

}  // namespace

PlikTymczasowy::PlikTymczasowy(fs::path cel) : cel_(std::move(cel)) {
    usunPorzuconeTymczasowe(cel_);
    for (;;) {
        std::string nazwa(1, '.');
        // The temporary lies in the target's own folder, so that placing it is a rename within one
        // folder and not a copy.
        nazwa.append(cel_.filename().string()).append(".XXXXXX").append(kPrzyrostekTymczasowego);
        std::string pattern = (cel_.parent_path() / nazwa).string();
        // mkstemps creates the file and writes the chosen characters into pattern itself, which
        // then holds the real name. The suffix length tells it that the X end before ".tmp".
        const int fd = ::mkstemps(pattern.data(), static_cast<int>(kPrzyrostekTymczasowego.size()));
        if (fd < 0) {
            // errno is turned into text first, before building the message can change it.
            const std::string powod = std::strerror(errno);
            throw files::FileError("Nie można utworzyć pliku " + cel_.string() + ": " + powod,
                                   powod);
        }
        // Held until the object ends: another export's clean-up leaves a locked file alone. A
        // file removed before the lock was taken is made again. (A folder whose file system
        // takes no locks is written all the same.)
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        blokada_ = fd;
        tymczasowy_ = pattern;
        break;
    }
    ::fchmod(blokada_, 0644);
}

// An unplaced temporary is removed before its descriptor is closed, so the lock covers it to the
// end. Once the file has been placed, zastapiony_ skips the removal.
PlikTymczasowy::~PlikTymczasowy() {
    if (!zastapiony_) {
        std::error_code ec;
        fs::remove(tymczasowy_, ec);
    }
    ::close(blokada_);
}

// The rename replaces an existing target in one step, so the name is never without a file. If it
// fails, zastapiony_ stays false and the destructor removes the temporary.
void PlikTymczasowy::zastap() {
    std::error_code ec;
    fs::rename(tymczasowy_, cel_, ec);
    if (ec) {
        throw files::FileError("Nie można zapisać pliku " + cel_.string() + ": " + ec.message(),
                               ec.message());
    }
    zastapiony_ = true;
    app::outputState().NazwaPlikuEksportu = cel_.string();
}

// False means only that the name is taken; other failures throw. The temporary is then still
// there, so zastap can follow once the user agrees.
bool PlikTymczasowy::zajmijNazwe() {
    int wynik =
        ::renameat2(AT_FDCWD, tymczasowy_.c_str(), AT_FDCWD, cel_.c_str(), RENAME_NOREPLACE);
    if (wynik != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second link, then the first
        // removed.
        wynik = ::link(tymczasowy_.c_str(), cel_.c_str());
        if (wynik == 0) {
            ::unlink(tymczasowy_.c_str());
        }
    }
    if (wynik != 0) {
        if (errno == EEXIST) {
            return false;
        }
        const std::string powod = std::strerror(errno);
        throw files::FileError("Nie można zapisać pliku " + cel_.string() + ": " + powod, powod);
    }
    zastapiony_ = true;
    app::outputState().NazwaPlikuEksportu = cel_.string();
    return true;
}

// nazwa_ falls back on the path held by plik_, so plik_ must be declared before it in the class.
// If the open below fails, plik_ is already complete and its destructor removes the temporary.
PlikBajtow::PlikBajtow(fs::path cel, std::string nazwa)
    : plik_(std::move(cel)), nazwa_(nazwa.empty() ? plik_.cel().string() : std::move(nazwa)) {
    // Opens the temporary a second time by its path. The lock belongs to the descriptor kept in
    // PlikTymczasowy, so closing this stream does not release it.
    strumien_.reset(std::fopen(plik_.sciezka().c_str(), "wb"));
    if (!strumien_) {
        blad("Nie można otworzyć pliku ");
    }
}

// Has to be called right after the failing call, since the reason comes from errno.
void PlikBajtow::blad(std::string_view co) const {
    const std::string powod = std::strerror(errno);
    throw files::FileError(std::string(co) + nazwa_ + ": " + powod, powod);
}

// Success means only that the stream took the bytes; they may still be in its buffer, and zamknij
// reports what fails later.
void PlikBajtow::dopisz(std::string_view bajty) {
    if (std::fwrite(bajty.data(), 1, bajty.size(), strumien_.get()) != bajty.size()) {
        blad("Błąd zapisu do pliku ");
    }
}

// To be called once, before the file is placed, because it writes out what is still buffered. The
// stream is released first, so that an exception cannot lead to a second close; after this, dopisz
// has no stream to write to.
void PlikBajtow::zamknij() {
    std::FILE* strumien = strumien_.release();
    const bool zapisany = std::fflush(strumien) == 0;
    if (std::fclose(strumien) != 0 || !zapisany) {
        blad("Błąd zapisu do pliku ");
    }
}

// Each part adds its own " and ", so the result has to follow an existing condition; two empty
// parts give an empty text. The first character of filtrSql is skipped whatever it is: "#a.X=1"
// adds " and a.X=1".
std::string warunekListy(std::string_view filtr, std::string_view filtrSql) {
    std::string warunek;
    const std::string filtrBez = clipped(filtr);
    if (!filtrBez.empty()) {
        warunek += " and " + vorrun::PRZYGOTUJFILTR(filtrBez, "DOKH:", "", "a.", "");
    }
    const std::string reszta = filtrSql.size() > 1 ? clipped(filtrSql.substr(1)) : std::string();
    // A remainder of blanks would leave an " and " with nothing after it.
    if (reszta.find_first_not_of(' ') != std::string::npos) {
        warunek += " and " + reszta;
    }
    return warunek;
}

namespace {

// Works on the caller's string through a reference, which must outlive the window. The string is
// written only when "Zatwierdź" is accepted; the file dialog changes just the entry, so "Rezygnuj"
// leaves the name as it was.
class OknoNazwyPliku final : public framework::WindowShape {
  public:
    OknoNazwyPliku(std::string_view procedura, std::string& nazwa)
        : WindowShape(std::string(procedura), std::string(kTytulPrompt)), nazwa_(nazwa) {
        win::Window& w = form();
        w.add(win::Kind::String, "?Naglowek", std::string(kTytulPrompt));
        w.add(win::Kind::Prompt, "?NazwaPliku:Prompt", "Nazwa pliku");
        wpis_ = w.add(win::Kind::Entry, "?NazwaPliku");
        w.control(wpis_).picture = "s100";
        w.setValue(wpis_, clipped(nazwa));
        folder_ = w.add(win::Kind::Button, "?Folder", "...");
        zatwierdz_ = w.add(win::Kind::Button, "?Zatwierdz", "Zatwierdź");
        w.control(zatwierdz_).keyCode = win::key::F10;
        w.control(zatwierdz_).isDefault = true;
        rezygnuj_ = w.add(win::Kind::Button, "?Rezygnuj", "Rezygnuj");
        w.control(rezygnuj_).keyCode = win::key::Esc;
        cancelButton = rezygnuj_;
        w.select(wpis_);
    }

  protected:
    temba::Level Init() override {
        const temba::Level level = WindowShape::Init();
        // "Rezygnuj" is registered with 2, while TakeAccepted sets 1 for "Zatwierdź";
        // oknoNazwyPliku passes on what Run returns.
        AddItem(rezygnuj_, 2);
        return level;
    }
    temba::Level TakeAccepted() override {
        const int field = event().field;
        if (field == folder_) {
            win::FileDialog dialog{"Zapisz plik jako", form().value(wpis_), "Pliki wymiany|*.dbf",
                                   true, false};
            // A dialog closed without a choice returns nothing, and the typed name stays.
            if (auto chosen = win::fileDialog(dialog)) {
                form().setValue(wpis_, *chosen);
            }
        } else if (field == zatwierdz_) {
            // Taken over without a check; a bad name is refused only in sciezkaPlikuEksportu.
            nazwa_ = form().value(wpis_);
            SetResponse(1);
        }
        return WindowShape::TakeAccepted();
    }

  private:
    std::string& nazwa_;
    int wpis_ = 0, folder_ = 0, zatwierdz_ = 0, rezygnuj_ = 0;
};

}  // namespace

// The answer is left in the global response, where a caller reads it as after a picker.
void oknoNazwyPliku(std::string_view procedura, std::string& nazwa) {
    OknoNazwyPliku okno(procedura, nazwa);
    temba::GLOBALRESPONSE = okno.Run();
}

void REJESTRDORAKSA_PRE(std::string& nazwa) {
    oknoNazwyPliku("RejestrDoRAKSA_Pre", nazwa);
}

void RejestrDoRAKSA_PreHURT(std::string& nazwa) {
    oknoNazwyPliku("RejestrDoRAKSA_PreHURT", nazwa);
}

// The bar's upper end starts at 0 because the number of rows is not known yet: each call of etap
// adds its own.
OknoPostepu::OknoPostepu() : okno_("TOVARIX", "P1$INFWIN") {
    okno_.add(win::Kind::String, "?Tekst", "Generuje plik wymiany .....");
    pasek_ = okno_.add(win::Kind::Progress, "?Postep");
    okno_.control(pasek_).low = 0;
    okno_.control(pasek_).high = 0;
    okno_.setValue(pasek_, "0");
    podpis_ = okno_.add(win::Kind::String, "?Etap");
    licznik_ = okno_.add(win::Kind::String, "?Licznik");
    okno_.open();
}

OknoPostepu::~OknoPostepu() {
    if (okno_.isOpen()) {
        okno_.close();
    }
}

// The bar runs over all stages, the counter over one. After stages of 3 and 5 rows the bar's end
// is 8, while the counter starts again at "0/5".
void OknoPostepu::etap(std::string_view podpis, long wierszy) {
    okno_.setValue(podpis_, std::string(podpis));
    okno_.control(pasek_).high += wierszy;
    wiersz_ = 0;
    wierszy_ = wierszy;
    licznik();
}

void OknoPostepu::krok() {
    ++wiersz_;
    // The leading "0" gives stol a digit even when the bar's value is empty: "" is read as 0, and
    // "12" becomes "012", which is read as 12 and stored as 13.
    std::string wartosc = "0";
    wartosc.append(okno_.value(pasek_));
    okno_.setValue(pasek_, std::to_string(std::stol(wartosc) + 1));
    licznik();
}

void OknoPostepu::licznik() {
    okno_.setValue(licznik_, std::to_string(wiersz_) + "/" + std::to_string(wierszy_));
}

}  // namespace qv::registers
