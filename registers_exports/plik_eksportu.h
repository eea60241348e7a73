#pragma once
// What the accounting exports share: the name the user typed turned into a path, the question
// before an existing file is replaced, the file written under a temporary name beside its
// target and renamed into place only when complete; the file-name prompt of the RAKS exports
// and their progress window; the stop box of a failed export, the transaction and the posted
// marks.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/runtime/windows/window.h"

namespace qv::registers {

// The title of the stop box.
inline constexpr std::string_view kTytulPrzerwania = "TOVARIX";

// A failure that ends an export: the text its stop box shows, under which title.
// The text of an amount out of the decimal range met on a document:
// "Dokument FV 1/2026: kwota poza zakresem liczb (…)."
std::string kwotaPozaZakresem(std::string_view numer, const std::exception& e);

struct PrzerwanyEksport {
    std::string tekst;
    std::string tytul{kTytulPrzerwania};
};

// The stop box of a failed export: the text under the title, the Hand icon, OK alone.
void pokazPrzerwanie(std::string_view tekst, std::string_view tytul = kTytulPrzerwania);
inline void pokazPrzerwanie(const PrzerwanyEksport& p) {
    pokazPrzerwanie(p.tekst, p.tytul);
}

// A transaction on a connection: SQLite's own statements on the embedded database, T-SQL's on
// a server. Rolled back when the object ends uncommitted; a rollback that fails then is passed
// over, the failure that led there being the one to report.
//
// A writer's transaction (`zapis`) is the one an export that marks documents runs in from its
// selection to its marks: it starts as the database's only writer ("begin immediate"; on a
// server an exclusive lock of the posting exports held to its end), so that a second export
// waits for the first and then selects what the first left unmarked.
class Transakcja {
  public:
    explicit Transakcja(db::Connection& db, bool zapis = false);
    ~Transakcja();
    Transakcja(const Transakcja&) = delete;
    Transakcja& operator=(const Transakcja&) = delete;

    void zatwierdz();

  private:
    void wykonaj(const char* sqlite, const char* tsql);

    db::Connection& db_;
    bool otwarta_ = true;
};

// The documents marked as posted (DOK_ZAKSIEGOWANY=1) on the current connection in one
// transaction, all or none: trade documents and financial documents by id, a few hundred ids
// to a statement. Nothing is run when there are none. Throws db::Error.
void oznaczZaksiegowane(const std::vector<long long>& handlowe,
                        const std::vector<long long>& finansowe = {});

// The end of an export in its writer's transaction, once its file is at its name: the documents
// marked as posted and the transaction committed. A failure then (a read-only database, a
// commit refused) throws PrzerwanyEksport saying that the file was written, naming it, and that
// the documents were not marked, with the driver's text below.
void oznaczIZatwierdz(Transakcja& t, const std::filesystem::path& plik,
                      const std::vector<long long>& handlowe,
                      const std::vector<long long>& finansowe = {});

// Where a typed name leads: "\" read as "/", a name without a folder under GLO:CUDOCUMENTS
// (the host's output folder; the current folder when it is blank), another relative name in
// the current folder. Nothing for a blank name, a name with ".." parts or a name that ends in
// a folder.
std::optional<std::filesystem::path> sciezkaPlikuEksportu(std::string_view typed);

// A name with no folder ("\" or "/") under GLO:CUDOCUMENTS; any other name, or any name when
// that is blank, as it stands.
std::string nazwaWFolderzeDokumentow(std::string_view nazwa);

// The path to write for a typed name, asked of the user: a refused name is told with a
// warning, an existing file is replaced only after "Plik … już istnieje.|Czy zastąpić?" is
// answered Yes (No the default). Nothing when the name is refused or the answer is No.
// `zastapic`, when given, tells whether the user agreed to replace a file of that name.
std::optional<std::filesystem::path> celEksportu(std::string_view typed, bool* zastapic = nullptr);

// A file being written under a temporary name in its target's folder (".NAME.XXXXXX.tmp").
// zastap() renames it over the target; until then the target (an older file of that name) is
// untouched, and a file never renamed is removed when the object ends. The temporaries of the
// same target that a killed export left behind are removed first; one still being written by
// another export is locked and stays. Throws files::FileError naming the target.
class PlikTymczasowy {
  public:
    explicit PlikTymczasowy(std::filesystem::path cel);
    ~PlikTymczasowy();
    PlikTymczasowy(const PlikTymczasowy&) = delete;
    PlikTymczasowy& operator=(const PlikTymczasowy&) = delete;

    const std::filesystem::path& sciezka() const { return tymczasowy_; }
    const std::filesystem::path& cel() const { return cel_; }
    void zastap();
    // Puts the file at its name only while no file has that name; false, the file kept under
    // its temporary name, when one has.
    bool zajmijNazwe();

  private:
    std::filesystem::path cel_;
    std::filesystem::path tymczasowy_;
    int blokada_ = -1;  // the temporary file, locked while it is written
    bool zastapiony_ = false;
};

// A file of bytes written under a temporary name beside its target (PlikTymczasowy), every
// write checked. zamknij() flushes and closes it, zastap() then puts it in place; a file never
// put in place is removed. Failures throw files::FileError naming `nazwa` (the target's path
// when it is empty) and the system's reason.
class PlikBajtow {
  public:
    explicit PlikBajtow(std::filesystem::path cel, std::string nazwa = {});

    void dopisz(std::string_view bajty);
    void zamknij();
    void zastap() { plik_.zastap(); }
    PlikTymczasowy& plik() { return plik_; }
    const std::filesystem::path& cel() const { return plik_.cel(); }

  private:
    [[noreturn]] void blad(std::string_view co) const;

    struct Zamykanie {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    PlikTymczasowy plik_;
    std::string nazwa_;
    std::unique_ptr<std::FILE, Zamykanie> strumien_;
};

// A finished file put at its name by an export that marks what it wrote (in its writer's
// transaction): over an older file only when the user agreed to replace it (`zastapic`); a file
// that took the name since the user was asked is asked about again ("Plik … już istnieje.|Czy
// zastąpić?"). False, nothing put in place, when the answer is No.
bool umiescPlik(PlikTymczasowy& plik, bool zastapic);

// Tests: called by umiescPlik before the name is taken, so that a test can hold an export at
// that point, its file complete and its transaction open. When nothing is set here and the
// environment names a FIFO in QV_EXPORT_TEST_PAUSE, the export opens it and reads one byte.
std::function<void()>& pauzaPrzedUmieszczeniem();

// The warning of an export that takes the trade-document list's condition, run from the list
// with a blank one.
inline constexpr std::string_view kBrakWarunkuListy =
    "Eksport wymaga listy dokumentów z warunkiem: bez niego nie zostanie wykonany.";

// The condition of an export run from the trade-document list: " and " and its filter with
// "DOKH:" read as "a." (trailing blanks aside), then " and " and its ready SQL condition without
// the marker character; each only when not blank.
std::string warunekListy(std::string_view filtr, std::string_view filtrSql);

// The file-name prompt "Eksport dokumentów do programu RAKS" under a procedure name (its
// position is kept under it): GLOBALRESPONSE 1 with the name written back on "Zatwierdź",
// 2 with the name unchanged on "Rezygnuj".
void oknoNazwyPliku(std::string_view procedura, std::string& nazwa);

// REJESTRDORAKSA_PRE (RejestrDoRAKSA_Pre) and RejestrDoRAKSA_PreHURT.
void REJESTRDORAKSA_PRE(std::string& nazwa);
void RejestrDoRAKSA_PreHURT(std::string& nazwa);

// The progress window of the exports (P1$INFWIN): "TOVARIX", "Generuje plik wymiany .....",
// a bar, the pass caption and the counter of the pass; no cancel. Open while the object lives.
class OknoPostepu {
  public:
    OknoPostepu();
    ~OknoPostepu();
    OknoPostepu(const OknoPostepu&) = delete;
    OknoPostepu& operator=(const OknoPostepu&) = delete;

    // A new pass: its caption, its rows added to the bar's range, the counter from 0.
    void etap(std::string_view podpis, long wierszy);
    void krok();
    const win::Window& okno() const { return okno_; }

  private:
    void licznik();

    win::Window okno_;
    int pasek_ = 0, podpis_ = 0, licznik_ = 0;
    long wiersz_ = 0, wierszy_ = 0;
};

}  // namespace qv::registers
