// The factoring export's generation. Each currency of the marked documents gives at most two
// delivery files, the positive documents' and the negative ones'; every file is written under
// a temporary name beside its target while the documents are read. Only when all of them are
// complete does one transaction claim the numbers and put the files in place, keeping aside
// the older files they replace, so a failure anywhere leaves no new file, every older file at
// its name and the numbering unchanged.

#include "registers_exports/eksport_do_hellera_generacja.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "registers_exports/eksport_do_hellera_rekord.h"
#include "registers_exports/export_file.h"

namespace qv::registers::heller {
namespace {

namespace fs = std::filesystem;
using temba::glo;

constexpr std::string_view kNaglowekPodsumowania =
    "Zakończono generację plików.\r\nWygenerowano następujące pliki:\r\n\r\n";

std::string duzymi(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The user said No to replacing a file: the run ends and nobody is told more.
struct Rezygnacja {};

// Another export claimed a number of the run first.
struct NumerZajety {
    std::string tekst;
};

std::function<void()>& przedZajeciem() {
    static std::function<void()> hook;
    return hook;
}

const char* rodzajDokumentow(int rodzaj) {
    return rodzaj == kRodzajDodatnich ? "dodatnich" : "ujemnych";
}

std::string trzyCyfry(int numer) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", numer);
    return text;
}

// The joins every statement of the export shares: the documents the user has marked in the
// trade-document list, with their payers.
std::string zrodlo() {
    return "from DOKUMENT_HANDLOWY dh inner join KONTRAHENT k on (dh.id_platnika = "
           "k.id_kontrahenta) inner join ZAZNACZONE z on (z.id = dh.id_dokumentu_handlowego and "
           "z.uzycie = 4 and z.id_sesji = " +
           std::to_string(glo().ID_UZYTKOWNIKA) + ") ";
}

std::string zapytanieWalut() {
    return "select dh.sym_wal " + zrodlo() + "group by dh.sym_wal";
}

// The documents of a currency and sign: PLN is the base currency (documents not kept in a
// currency), any other the documents in that currency.
std::string zapytanieDokumentow(const std::string& symbol, bool dodatnie) {
    const bool bazowa = symbol == "PLN";
    const std::string wartosc = bazowa ? "dh.wartosc_brutto" : "dh.wartosc_brutto_wal";
    const std::string iloczyn = wartosc + "*dh.rodzaj_plat";
    std::string sql = "select dh.id_platnika, dh.numer, dh.data_wystawienia, " +
                      (dodatnie ? "abs(" + wartosc + ")" : iloczyn) +
                      ", dh.termin_plat, k.nazwa_pelna, k.ulica_lokal, k.kod_pocztowy, "
                      "k.miejscowosc " +
                      zrodlo() + "where (" + iloczyn + ") " + (dodatnie ? ">" : "<") + " 0 ";
    if (bazowa) {
        sql += "and dh.dok_wal = 0";
    } else {
        sql += "and dh.dok_wal = 1 and dh.sym_wal = " + vorrun::sqlText(symbol);
    }
    return sql;
}

// The condition of a kind's row of the year.
std::string kluczNumeracji(std::int32_t firma, int rodzaj, int rok) {
    return " where ID_FIRMY=" + std::to_string(firma) + " and ID_TYPU=" + std::to_string(rodzaj) +
           " and ROK=" + std::to_string(rok);
}

void wstawNumeracje(db::Connection& db, std::int32_t firma, int rodzaj, int rok,
                    const std::string& n) {
    db.execute(
        "insert into NUMERACJA (ID_NUMERACJI, ID_FIRMY, ID_TYPU, ROK, NUMER, MASKA) select "
        "isnull(max(ID_NUMERACJI),0)+1, " +
        std::to_string(firma) + ", " + std::to_string(rodzaj) + ", " + std::to_string(rok) + ", " +
        n + ", '' from NUMERACJA");
}

// Stores a kind's last delivery number for the year, never below the one stored.
void zapiszNumeracje(db::Connection& db, std::int32_t firma, int rodzaj, int rok, int numer) {
    const std::string n = std::to_string(numer < 0 ? 0 : numer);
    const long long zmienione =
        db.execute("update NUMERACJA set NUMER = case when isnull(NUMER,0) > " + n +
                   " then NUMER else " + n + " end" + kluczNumeracji(firma, rodzaj, rok));
    if (zmienione == 0) {
        wstawNumeracje(db, firma, rodzaj, rok, n);
    }
}

// Claims a kind's numbers from `pierwszy` to `ostatni` inside the caller's transaction: the
// stored number moves to the last one only while it is still below the first (compare and
// set). A kind without files stores the window's number - 1, never lowering the numbering.
void zajmijNumery(db::Connection& db, std::int32_t firma, int rodzaj, int rok, int pierwszy,
                  int ostatni) {
    if (ostatni < pierwszy) {
        zapiszNumeracje(db, firma, rodzaj, rok, pierwszy - 1);
        return;
    }
    const std::string klucz = kluczNumeracji(firma, rodzaj, rok);
    if (db.execute("update NUMERACJA set NUMER = " + std::to_string(ostatni) + klucz +
                   " and isnull(NUMER,0) < " + std::to_string(pierwszy)) > 0) {
        return;
    }
    if (db.run("select NUMER from NUMERACJA" + klucz)->next()) {
        throw NumerZajety{"Nr doręczenia " + trzyCyfry(pierwszy) + " dla dokumentów " +
                          rodzajDokumentow(rodzaj) +
                          " został już wykorzystany przez inny eksport. Nie zapisano żadnego "
                          "pliku. Proponowane są następne wolne numery."};
    }
    wstawNumeracje(db, firma, rodzaj, rok, std::to_string(ostatni));
}

// A hidden name of our own beside `cel`, created empty.
fs::path zarezerwujNazwe(const fs::path& cel, std::string_view przyrostek) {
    std::string nazwa = ".";
    nazwa += cel.filename().string();
    nazwa += przyrostek;
    nazwa += ".XXXXXX";
    std::string wzor = (cel.parent_path() / nazwa).string();
    const int fd = ::mkstemp(wzor.data());
    if (fd < 0) {
        throw files::FileError("Nie można zapisać pliku " + cel.string() + ": " +
                               std::strerror(errno));
    }
    ::close(fd);
    return wzor;
}

// A delivery file being written: its bytes go to a temporary file that, when complete, is
// renamed to a hidden name of its own (`przygotowany`); from there it takes its target's name
// exclusively. `zgoda` says the user agreed to replace a file at the target.
struct PlikDoreczenia {
    PlikDoreczenia(fs::path c, const std::string& nazwa, bool z)
        : cel(std::move(c)), przygotowany(cel), plik(przygotowany.path(), nazwa), zgoda(z) {}

    fs::path cel;
    files::TemporaryFile przygotowany;
    files::StreamingFile plik;
    bool zgoda;
};

// The files put at their names: an older file the user agreed to replace is moved aside first
// and a new one takes its name exclusively. Until zatwierdz() the older files can be brought
// back; after it they are dropped.
class Umieszczenie {
  public:
    Umieszczenie() = default;
    Umieszczenie(const Umieszczenie&) = delete;
    Umieszczenie& operator=(const Umieszczenie&) = delete;

    void umiesc(PlikDoreczenia& p) {
        p.plik.commit();
        std::error_code ec;
        const auto stan = fs::symlink_status(p.cel, ec);
        if (fs::exists(stan)) {
            if (fs::is_directory(stan)) {
                throw files::FileError("Nie można zapisać pliku " + p.cel.string() +
                                       ": pod tą nazwą jest katalog.");
            }
            if (!p.zgoda) {
                throw files::FileError("Nie można zapisać pliku " + p.cel.string() +
                                       ": plik o tej nazwie powstał w czasie eksportu.");
            }
            odloz(p.cel);
        }
        if (!files::renameIfFree(p.przygotowany.path(), p.cel)) {
            throw files::FileError("Nie można zapisać pliku " + p.cel.string() + ": " +
                                   std::strerror(errno));
        }
        nowe_.push_back(p.cel);
    }

    // The new files taken away and the older ones brought back; the text names any older file
    // that could not be brought back and where it is kept.
    std::string przywroc() {
        std::string niePrzywrocone;
        for (const fs::path& cel : nowe_) {
            std::error_code ec;
            fs::remove(cel, ec);
        }
        nowe_.clear();
        for (auto it = odlozone_.rbegin(); it != odlozone_.rend(); ++it) {
            if (!files::renameIfFree(it->second, it->first)) {
                niePrzywrocone += "\r\nNie można przywrócić pliku " + it->first.string() + " (" +
                                  std::strerror(errno) + "); jest zachowany jako " +
                                  it->second.string() + ".";
            }
        }
        odlozone_.clear();
        return niePrzywrocone;
    }

    void zatwierdz() {
        for (const auto& odlozony : odlozone_) {
            std::error_code ec;
            fs::remove(odlozony.second, ec);
        }
        odlozone_.clear();
        nowe_.clear();
    }

  private:
    void odloz(const fs::path& cel) {
        const fs::path kopia = zarezerwujNazwe(cel, ".poprzedni");
        std::error_code ec;
        fs::rename(cel, kopia, ec);
        if (ec) {
            const std::string powod = ec.message();
            fs::remove(kopia, ec);
            throw files::FileError("Nie można zastąpić pliku " + cel.string() + ": " + powod);
        }
        odlozone_.emplace_back(cel, kopia);
    }

    std::vector<fs::path> nowe_;
    std::vector<std::pair<fs::path, fs::path>> odlozone_;
};

class Generacja {
  public:
    explicit Generacja(const ZlecenieHellera& z)
        : z_(z), nrDodatnich_(z.numerDodatnich), nrUjemnych_(z.numerUjemnych) {
        const std::string katalog = clipped(z.katalog);
        const bool separator =
            !katalog.empty() && (katalog.back() == '/' || katalog.back() == '\\');
        przedrostek_ = katalog + (separator ? "" : "/");
        rok_ = toCivilDate(z.dataOperacji) ? toCivilDate(z.dataOperacji)->year : 0;
    }

    std::string run() {
        auto db = db::currentConnection();
        for (const std::string& symbol : waluty(*db)) {
            const auto kod = kodWaluty(symbol);
            if (!kod) {
                vorrun::MSG_OSTRZEZENIE("Waluta " + symbol +
                                        " nie ma kodu w Handlowym-Hellerze. Jej dokumenty nie "
                                        "zostaną wyeksportowane.");
                continue;
            }
            przebieg(*db, symbol, *kod, true);
            przebieg(*db, symbol, *kod, false);
        }
        umiesc(*db);
        return podsumowanie_;
    }

  private:
    // The currencies of the marked documents in the order of the statement, each once; a blank
    // symbol is the base currency.
    static std::vector<std::string> waluty(db::Connection& db) {
        std::vector<std::string> kolejka;
        auto kursor = db.run(zapytanieWalut());
        while (kursor->next()) {
            std::string symbol = duzymi(clipped(kursor->text(0)));
            if (symbol.empty()) {
                symbol = "PLN";
            }
            bool jest = false;
            for (const std::string& s : kolejka) {
                jest = jest || s == symbol;
            }
            if (!jest) {
                kolejka.push_back(symbol);
            }
        }
        return kolejka;
    }

    // The documents of one currency and sign into their file; a file only when there is one.
    void przebieg(db::Connection& db, const std::string& symbol, int kod, bool dodatnie) {
        std::unique_ptr<PlikDoreczenia> plik;
        std::string nazwa;
        Decimal suma;
        long long liczba = 0;
        DokumentHellera d;
        auto kursor = db.run(zapytanieDokumentow(symbol, dodatnie));
        while (kursor->next()) {
            d.platnik = db::wholeValue(kursor->text(0));
            d.numer = kursor->text(1);
            d.wystawiony = static_cast<std::int32_t>(db::wholeValue(kursor->text(2)));
            d.kwota = db::amountValue(kursor->text(3));
            d.terminPlatnosci = static_cast<std::int32_t>(db::wholeValue(kursor->text(4)));
            d.nazwa = kursor->text(5);
            d.ulica = kursor->text(6);
            d.kodPocztowy = kursor->text(7);
            d.miejscowosc = kursor->text(8);
            const std::string rekord = rekordDokumentu(dodatnie, z_.klient, kod, d);
            if (!plik) {
                int& numer = dodatnie ? nrDodatnich_ : nrUjemnych_;
                if (numer > kOstatniNumer) {
                    throw PozaPolem(
                        std::string("Wykorzystano wszystkie trzycyfrowe numery doręczeń dla "
                                    "dokumentów ") +
                        rodzajDokumentow(dodatnie ? kRodzajDodatnich : kRodzajUjemnych) +
                        " w roku " + std::to_string(rok_) + " (do " +
                        std::to_string(kOstatniNumer) + "). Nie zapisano żadnego pliku.");
                }
                nazwa = przedrostek_ + nazwaPlikuHellera(z_.klient, dodatnie, numer);
                ++numer;
                plik = otworz(nazwa);
            }
            suma += d.kwota;
            ++liczba;
            plik->plik.write(rekord);
        }
        if (!plik) {
            return;
        }
        plik->plik.write(rekordKonca(z_.klient, suma, liczba, nazwa));
        plik->plik.close();
        pliki_.push_back(std::move(plik));
        std::string sym = symbol.substr(0, 5);
        sym.resize(5, ' ');
        podsumowanie_ +=
            nazwa +
            (dodatnie ? " - Dokumenty dodatnie dla waluty " : " - Dokumenty ujemne dla waluty ") +
            sym + "\r\n";
    }

    // A new file under its name: an existing one only after the user agrees to replace it.
    static std::unique_ptr<PlikDoreczenia> otworz(const std::string& nazwa) {
        const auto sciezka = exportFilePath(nazwa);
        std::error_code ec;
        const bool istnial = sciezka && fs::exists(fs::symlink_status(*sciezka, ec));
        auto cel = exportTarget(nazwa);
        if (!cel) {
            throw Rezygnacja{};
        }
        return std::make_unique<PlikDoreczenia>(*cel, nazwa, istnial);
    }

    // The numbers claimed and the files put in place in one transaction; on any failure the
    // new files are taken away, the older ones brought back and the transaction rolled back.
    void umiesc(db::Connection& db) {
        if (przedZajeciem()) {
            przedZajeciem()();
        }
        db::Transaction transakcja(db);
        const std::int32_t firma = glo().ID_FIRMY;
        zajmijNumery(db, firma, kRodzajDodatnich, rok_, z_.numerDodatnich, nrDodatnich_ - 1);
        zajmijNumery(db, firma, kRodzajUjemnych, rok_, z_.numerUjemnych, nrUjemnych_ - 1);
        Umieszczenie umieszczenie;
        try {
            for (const auto& plik : pliki_) {
                umieszczenie.umiesc(*plik);
            }
            transakcja.commit();
        } catch (const std::exception& e) {
            const std::string niePrzywrocone = umieszczenie.przywroc();
            throw StoppedExport{
                std::string(e.what()) + "\r\nNie zapisano żadnego pliku; numeracja doręczeń" +
                (niePrzywrocone.empty() ? " i wcześniejsze pliki pozostały bez zmian."
                                        : " pozostała bez zmian." + niePrzywrocone)};
        }
        umieszczenie.zatwierdz();
    }

    const ZlecenieHellera& z_;
    int nrDodatnich_, nrUjemnych_;
    int rok_ = 0;
    std::string przedrostek_;
    std::vector<std::unique_ptr<PlikDoreczenia>> pliki_;
    std::string podsumowanie_{kNaglowekPodsumowania};
};

}  // namespace

int nastepnyNumerDoreczenia(std::int32_t firma, int rodzaj, int rok) {
    auto kursor = db::currentConnection()->run(
        "select NUMER from NUMERACJA where ID_FIRMY=" + std::to_string(firma) +
        " and ID_TYPU=" + std::to_string(rodzaj) + " and ROK=" + std::to_string(rok));
    if (!kursor->next()) {
        return 1;
    }
    return static_cast<int>(db::wholeValue(kursor->text(0))) + 1;
}

WynikGeneracji generujPlikiHellera(const ZlecenieHellera& zlecenie) {
    try {
        Generacja generacja(zlecenie);
        return {Wynik::Zapisano, generacja.run()};
    } catch (const Rezygnacja&) {
    } catch (const NumerZajety& e) {
        vorrun::MSG_OSTRZEZENIE(e.tekst);
        return {Wynik::NumerZajety, {}};
    } catch (const PozaPolem& e) {
        vorrun::MSG_OSTRZEZENIE(e.what());
    } catch (const StoppedExport& e) {
        showStop(e);
    } catch (const std::exception& e) {
        showStop(e.what());
    }
    return {};
}

void ustawPrzedZajeciemNumerow(std::function<void()> hook) {
    przedZajeciem() = std::move(hook);
}

}  // namespace qv::registers::heller
