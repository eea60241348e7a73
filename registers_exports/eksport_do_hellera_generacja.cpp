// The factoring export's generation. Each currency of the marked documents gives at most two
// delivery files, the positive documents' and the negative ones'; every file is written under
// a temporary name beside its target while the documents are read. Only when all of them are
// complete does one transaction store the numbering and put the files in place, so a failure
// anywhere leaves neither a file at any name nor a changed number.

#include "registers_exports/eksport_do_hellera_generacja.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "registers_exports/plik_eksportu.h"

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

// Stores a kind's last delivery number for the year, never below the one stored.
void zapiszNumeracje(db::Connection& db, std::int32_t firma, int rodzaj, int rok, int numer) {
    const std::string n = std::to_string(numer < 0 ? 0 : numer);
    const std::string klucz = " where ID_FIRMY=" + std::to_string(firma) +
                              " and ID_TYPU=" + std::to_string(rodzaj) +
                              " and ROK=" + std::to_string(rok);
    const long long zmienione =
        db.execute("update NUMERACJA set NUMER = case when isnull(NUMER,0) > " + n +
                   " then NUMER else " + n + " end" + klucz);
    if (zmienione == 0) {
        db.execute(
            "insert into NUMERACJA (ID_NUMERACJI, ID_FIRMY, ID_TYPU, ROK, NUMER, MASKA) select "
            "isnull(max(ID_NUMERACJI),0)+1, " +
            std::to_string(firma) + ", " + std::to_string(rodzaj) + ", " + std::to_string(rok) +
            ", " + n + ", '' from NUMERACJA");
    }
}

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
        std::unique_ptr<PlikBajtow> plik;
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
                if (!cyfry(numer, 3)) {
                    throw PozaPolem("Numer doręczenia " + std::to_string(numer) +
                                    " nie mieści się w trzech cyfrach.");
                }
                nazwa = przedrostek_ + nazwaPlikuHellera(z_.klient, dodatnie, numer);
                ++numer;
                plik = otworz(nazwa);
            }
            suma += d.kwota;
            ++liczba;
            plik->dopisz(rekord);
        }
        if (!plik) {
            return;
        }
        plik->dopisz(rekordKonca(z_.klient, suma, liczba, nazwa));
        plik->zamknij();
        pliki_.push_back(std::move(plik));
        std::string sym = symbol.substr(0, 5);
        sym.resize(5, ' ');
        podsumowanie_ +=
            nazwa +
            (dodatnie ? " - Dokumenty dodatnie dla waluty " : " - Dokumenty ujemne dla waluty ") +
            sym + "\r\n";
    }

    // A new file under its name: an existing one only after the user agrees to replace it.
    static std::unique_ptr<PlikBajtow> otworz(const std::string& nazwa) {
        auto cel = celEksportu(nazwa);
        if (!cel) {
            throw Rezygnacja{};
        }
        return std::make_unique<PlikBajtow>(*cel, nazwa);
    }

    // The numbering stored and the files put in place, together: when a file cannot be put in
    // place, those already placed are taken away and the numbering stays as it was.
    void umiesc(db::Connection& db) {
        Transakcja transakcja(db);
        const std::int32_t firma = glo().ID_FIRMY;
        zapiszNumeracje(db, firma, kRodzajDodatnich, rok_, nrDodatnich_ - 1);
        zapiszNumeracje(db, firma, kRodzajUjemnych, rok_, nrUjemnych_ - 1);
        std::size_t umieszczone = 0;
        try {
            for (; umieszczone < pliki_.size(); ++umieszczone) {
                pliki_[umieszczone]->zastap();
            }
            transakcja.zatwierdz();
        } catch (...) {
            for (std::size_t i = 0; i < umieszczone; ++i) {
                std::error_code ec;
                fs::remove(pliki_[i]->cel(), ec);
            }
            throw;
        }
    }

    const ZlecenieHellera& z_;
    int nrDodatnich_, nrUjemnych_;
    int rok_ = 0;
    std::string przedrostek_;
    std::vector<std::unique_ptr<PlikBajtow>> pliki_;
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

std::optional<std::string> generujPlikiHellera(const ZlecenieHellera& zlecenie) {
    try {
        Generacja generacja(zlecenie);
        return generacja.run();
    } catch (const Rezygnacja&) {
    } catch (const PozaPolem& e) {
        vorrun::MSG_OSTRZEZENIE(e.what());
    } catch (const std::exception& e) {
        pokazPrzerwanie(e.what());
    }
    return std::nullopt;
}

}  // namespace qv::registers::heller
