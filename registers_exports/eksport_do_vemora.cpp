// The document export to Vemor: the rows of the documents (one per VAT code) gathered into one
// line per document and written under a temporary name beside the target, renamed into place
// when complete. The selection, the file and the posted marks run in one writer's transaction:
// a second export started meanwhile waits and then finds the documents posted. The documents
// written are marked only once the file is at its name and, in e-mail mode, once the draft
// with the file has been made: a failed export or an unsent file marks nothing, so the user
// can simply try again. The messages come once the transaction has ended.

#include "registers_exports/eksport_do_vemora.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/send_email.h"
#include "registers_exports/eksport_do_vemora_dokument.h"
#include "registers_exports/export_file.h"

namespace qv::registers {
namespace vemor {
namespace {

constexpr std::string_view kBladOtwarcia =
    "Wystąpił błąd otwarcia pliku! Sprawdź scieżkę i ponów operację!";
constexpr std::string_view kBrakDokumentow = "Brak dokumentów do eksportu!";
constexpr std::string_view kKoniec = "Zakończono generację pliku wymiany.";
// The query's columns.
enum Kolumna : std::size_t {
    kId,
    kNumer,
    kDataWystawienia,
    kDataSprzedazy,
    kNazwa,
    kNip,
    kKodPocztowy,
    kUlica,
    kMiejscowosc,
    kBrutto,
    kNetto,
    kKodVat,
    kNettoVat,
    kVat,
    kTypDokumentu,
    kKorekta,
    kSygnatura,
    kTermin,
    kMpIKraj,
    kUe,
};

// The current row's columns, read only when wanted: a document's own fields from its first
// row alone (they are the same on all its rows), the VAT row's from every row.
class Wiersz {
  public:
    explicit Wiersz(const db::Cursor& c) : c_(c) {}
    const std::string& operator[](Kolumna k) const {
        c_.textInto(static_cast<int>(k), bufor_[k]);
        return bufor_[k];
    }

  private:
    const db::Cursor& c_;
    mutable std::array<std::string, kUe + 1> bufor_;
};

DokumentVemora naglowek(const Wiersz& w, const OpisyZdarzen& opisy) {
    DokumentVemora d;
    d.numer = w[kNumer];
    d.dataWystawienia = db::wholeValue(w[kDataWystawienia]);
    d.dataSprzedazy = db::wholeValue(w[kDataSprzedazy]);
    d.nazwa = bezZnakowSterujacych(w[kNazwa]);
    d.adres = adresKontrahenta(w[kUlica], w[kKodPocztowy], w[kMiejscowosc]);
    d.nip = w[kNip];
    d.netto = db::amountValue(w[kNetto]);
    d.sprzedaz = dokumentSprzedazy(w[kTypDokumentu]);
    d.korekta = db::wholeValue(w[kKorekta]) != 0;
    d.terminPlatnosci = db::wholeValue(w[kTermin]);
    const int ue = db::wholeValue(w[kUe]);
    OpisIRodzaj opis = opisWgSygnatury(w[kSygnatura], ue, opisy);
    d.opis = std::move(opis.opis);
    d.rodzajTransakcji = opis.rodzaj;
    FlagiDokumentu flagi = flagiDokumentu(w[kMpIKraj], ue);
    d.mp = flagi.mp;
    d.kodKraju = std::move(flagi.kodKraju);
    d.trojstronny = flagi.trojstronny;
    return d;
}

// The query's documents written to the file; their ids in the order written. The rows are
// read straight from the connection's cursor, so that the columns of a document's further
// rows that are not needed are never converted to text. A failed statement or row throws
// db::Error with the driver's text.
std::vector<long long> zapiszDokumenty(PlikVemora& plik, const ZlecenieVemora& z) {
    const std::unique_ptr<db::Cursor> kursor =
        db::currentConnection()->run(zapytanieDokumentow(z.pelnaNazwa, z.warunek));
    const Wiersz w(*kursor);
    std::vector<long long> zapisane;
    DokumentVemora d;
    long long poprzedni = 0;
    while (kursor->next()) {
        const long long id = std::atoll(w[kId].c_str());
        if (id != poprzedni) {
            if (poprzedni != 0) {
                plik.dopisz(
                    liniaDokumentuNr(d.numer, [&] { return liniaDokumentu(plik.linii() + 1, d); }));
                zapisane.push_back(poprzedni);
            }
            d = naglowek(w, z.opisy);
            poprzedni = id;
        }
        naDokumencie(d.numer, [&] {
            dodajStawke(d, w[kKodVat], db::amountValue(w[kNettoVat]), db::amountValue(w[kVat]));
        });
    }
    if (poprzedni != 0) {
        plik.dopisz(liniaDokumentuNr(d.numer, [&] { return liniaDokumentu(plik.linii() + 1, d); }));
        zapisane.push_back(poprzedni);
    }
    return zapisane;
}

// The export in its writer's transaction, from the selection to the marks: the file written,
// put at its name, sent in e-mail mode, then the documents marked and the transaction
// committed. A warning to show once the transaction has ended is left in `ostrzezenie`.
// Failures throw; the transaction then rolls back.
WynikVemora zapiszIOznacz(const ZlecenieVemora& z, std::string_view& ostrzezenie) {
    const auto t = writerTransaction(*db::currentConnection());
    std::vector<long long> zapisane;
    {
        std::optional<ProgressWindow> postep(std::in_place);
        std::optional<PlikVemora> plik;
        try {
            plik.emplace(z.cel);
        } catch (const std::exception&) {
            ostrzezenie = kBladOtwarcia;
            return WynikVemora::Przerwany;
        }
        zapisane = zapiszDokumenty(*plik, z);
        plik->dokoncz();
        postep.reset();
        if (!plik->umiesc(z.zastapic)) {
            return WynikVemora::Przerwany;
        }
    }
    if (zapisane.empty()) {
        ostrzezenie = kBrakDokumentow;
        return WynikVemora::BrakDokumentow;
    }
    if (z.email && vorrun::SENDEMAIL(z.adresat, z.temat, z.cel.string(), z.tresc) != 1) {
        return WynikVemora::Niewyslany;
    }
    markPostedAndCommit(*t, z.cel, z.oznaczZaksiegowane ? zapisane : std::vector<long long>{});
    return WynikVemora::Gotowy;
}

}  // namespace

WynikVemora eksportuj(const ZlecenieVemora& z) {
    std::string_view ostrzezenie;
    WynikVemora wynik = WynikVemora::Przerwany;
    try {
        wynik = zapiszIOznacz(z, ostrzezenie);
    } catch (const StoppedExport& p) {
        showStop(p);
        return WynikVemora::Przerwany;
    } catch (const std::exception& e) {
        showStop(e.what());
        return WynikVemora::Przerwany;
    }
    if (!ostrzezenie.empty()) {
        vorrun::MSG_OSTRZEZENIE(ostrzezenie);
    } else if (wynik == WynikVemora::Gotowy && !z.email) {
        vorrun::MSG_INFORMACJA(kKoniec);
    }
    return wynik;
}

}  // namespace vemor

void EKSPORTDOVEMORA() {
    vemor::oknoEksportuDoVemora();
}

}  // namespace qv::registers
