// The RAKS posting exports. Every pass reads its rows into postings written straight to the
// table under its temporary name; the ids read are kept and marked as posted after the table
// has been renamed into place, so a failed export marks nothing. The selection, the table and
// the marks run in one writer's transaction: a second export started meanwhile waits for the
// first to end.

#include "registers_exports/rejestr_do_raksa.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "framework/dispatch/report_registry.h"
#include "framework/routers/option_window_registry.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/diktar.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/pickers.h"
#include "platform/vorrun/text_functions.h"
#include "platform/vorrun/text_services.h"
#include "platform/vorrun/variants.h"
#include "registers_exports/export_file.h"
#include "registers_exports/stawki_vat.h"

namespace qv::registers {
namespace {

using files::DbfField;
using files::DbfRecord;
using temba::glo;

// Both exports show it as their last step, after the marks are committed. A run that the user
// gives up or that fails ends without it.
constexpr std::string_view kKoniec = "Zakończono generację pliku wymiany.";

std::string mazovia(std::string_view text) {
    return vorrun::WINDOWSTOMAZOVIA(text);
}
// Texts written as they are: in the Windows code page of the database's texts; a character
// that code page lacks becomes "?".
std::string wprost(std::string_view text) {
    try {
        return files::utf8ToCp1250(text);
    } catch (const std::exception&) {
        std::string out;
        for (unsigned char c : text) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if ((c & 0xC0) != 0x80) {
                out += '?';
            }
        }
        return out;
    }
}

// The ids read, each once, in order.
std::vector<long long> identyfikatory(const std::set<long long>& ids) {
    // The set drops repeats, as a document comes back once per VAT rate or settlement row, and
    // yields the ids ascending, whatever order the rows were read in.
    return {ids.begin(), ids.end()};
}

// The number of the document whose row is being written, for the texts of its failures.
std::string& biezacyDokument() {
    static std::string numer;
    return numer;
}

// The system's text of a file's failure (the whole text when there is none).
std::string powod(const std::exception& e) {
    const auto* plikowy = dynamic_cast<const files::FileError*>(&e);
    return plikowy && !plikowy->reason().empty() ? plikowy->reason() : e.what();
}

// A failure of the table's file: a sentence naming the target, the system's text, and apart
// the digit of the step that failed ("…: Operation not permitted (1)").
[[noreturn]] void bladPliku(std::string_view zdanie, const std::filesystem::path& cel,
                            const std::exception& e, char cyfra) {
    throw StoppedExport{std::string(zdanie) + " " + cel.string() + ": " + powod(e) + " (" + cyfra +
                        ")"};
}

// The stop box's text of a failure the export did not word itself: an amount out of the
// decimal range names the document being read.
std::string tekstPrzerwania(const std::exception& e) {
    // An overflow can be raised while amounts are parsed or subtracted, far from any code that
    // knows the document, so the number is added here. With no row read yet the exception's own
    // text is used.
    if (dynamic_cast<const std::overflow_error*>(&e) && !biezacyDokument().empty()) {
        return amountOutOfRangeText(biezacyDokument(), e);
    }
    return e.what();
}

// The table being written: a temporary file beside the target, the writer over it. Failures
// name the target, never the temporary file.
class TabelaRaks {
  public:
    TabelaRaks(const std::filesystem::path& cel, const files::DbfLayout& uklad) : cel_(cel) {
        biezacyDokument().clear();
        try {
            plik_ = std::make_unique<files::TemporaryFile>(cel);
        } catch (const std::exception& e) {
            // The digits 1, 2 and 3 tell apart creating the temporary file, opening the writer
            // over it and appending a record; keep them distinct, as they may be the one visible
            // difference between two reports of the same system error.
            bladPliku("Nie można utworzyć pliku", cel_, e, '1');
        }
        try {
            writer_ = std::make_unique<files::DbfWriter>(plik_->path(), uklad, today(),
                                                         files::kDbfMazovia);
        } catch (const std::exception& e) {
            bladPliku("Nie można otworzyć pliku", cel_, e, '2');
        }
    }
    void dodaj(const DbfRecord& rekord) {
        try {
            writer_->append(rekord);
        } catch (const std::exception& e) {
            bladPliku("Nie można dopisać rekordu do pliku", cel_, e, '3');
        }
    }
    // The table finished and put at its name (placeFile); false when the user would not
    // replace a file that took the name meanwhile.
    bool zamknij(bool zastapic) {
        try {
            writer_->finish();
            // The writer has to finish before the file is renamed, or an incomplete table would
            // stand at the target's name. Both steps share one message, without a step digit.
            return placeFile(*plik_, zastapic);
        } catch (const std::exception& e) {
            throw StoppedExport{"Błąd zapisu do pliku " + cel_.string() + ": " + powod(e)};
        }
    }

  private:
    std::filesystem::path cel_;
    // Declared before writer_ because members are destroyed in reverse order: the writer lets go
    // of the file before the temporary file object ends.
    std::unique_ptr<files::TemporaryFile> plik_;
    std::unique_ptr<files::DbfWriter> writer_;
};

// A number set into a record; a value too wide for its field ends the export naming the
// document and the field.
void ustawKwote(DbfRecord& r, std::string_view pole, const Decimal& value) {
    try {
        r.setNumber(pole, value);
    } catch (const files::DbfNumberTooWide& e) {
        throw StoppedExport{"Dokument " + biezacyDokument() + ": kwota " + e.number() +
                            " nie mieści się w polu " + std::string(pole) + " (" +
                            std::to_string(e.width()) + " znaków)."};
    }
}

// Runs a pass's statement; a failure shows the statement under the driver's text and ends.
void otworz(bool (*run)(std::string_view, std::uint8_t), const std::string& sql) {
    if (!run(sql, 0)) {
        throw StoppedExport{sql, vorrun::FILEERRORMSG()};
    }
}

// Counts the rows of a pass for the range of the progress bar; the row loop itself does not depend
// on the figure. A text without a number reads as 0, so a failed count has to be told apart by the
// error code.
long policz(const std::string& sql) {
    const std::string n = vorrun::FUNCSQL(sql);
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        throw StoppedExport{sql, vorrun::FILEERRORMSG()};
    }
    return std::strtol(n.c_str(), nullptr, 10);
}

bool nastepny(db::ResultChannel& kanal, const std::string& sql) {
    if (vorrun::nextRow(kanal)) {
        return true;
    }
    // No row can mean the end of the result or a failed read. Without this test a read broken off
    // halfway would look finished, and a partial table would be put in place and its documents
    // marked.
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        throw StoppedExport{sql, vorrun::FILEERRORMSG()};
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Report 34.

class EksportRaks {
  public:
    void run();

  private:
    bool zapytajOPlik();
    bool zapytajOWybory();
    // After a failure: the statements closed, the unfinished table removed, the window closed.
    void zakoncz() {
        vorrun::CLOSESQL();
        vorrun::CLOSESQL2();
        tabela_.reset();
        postep_.reset();
    }
    void przebiegHandlowy();
    void przebiegFinansowy(std::string_view podpis, std::string_view sygnatury, double rachunek,
                           const std::string& kontoSrodkow);
    void kontrahent(const db::ResultChannel& v, int nazwa, int nip, int kod, int ulica, int miasto,
                    int pelna, int regon);

    OpcjeRaks o_;
    std::filesystem::path cel_;
    // Set by exportTarget when the user is asked about an existing file and handed to
    // TabelaRaks::zamknij, where it decides whether a file at the target may be replaced without
    // asking again.
    bool zastapic_ = false;
    std::int32_t od_ = 0, do_ = 0;
    // They stay 0 when no cash desk or account is picked; the financial pass then runs with
    // ID_RACHUNKU_KASY = 0.
    double idKasy_ = 0, idRachunku_ = 0;
    std::string symbolKasy_;
    WarunkiRaks warunki_;
    std::unique_ptr<ProgressWindow> postep_;
    std::unique_ptr<TabelaRaks> tabela_;
    // One record buffer serves the passes. Fields keep their values from one posting to the next
    // until clear() at the start of a row, so a posting has to reset what the previous one set and
    // it does not want.
    std::unique_ptr<DbfRecord> r_;
    // Kept apart because trade and financial documents are marked as two separate lists, and the
    // same number may occur as an id in both.
    std::set<long long> handlowe_, finansowe_;
};

// Starts from the configured name and repeats the prompt until a usable target is found or the
// user gives up. The typed text stays in nazwa between rounds, so a refused name can be corrected
// instead of typed again.
bool EksportRaks::zapytajOPlik() {
    std::string nazwa = o_.PlikEksportowy;
    for (;;) {
        REJESTRDORAKSA_PRE(nazwa);
        if (temba::GLOBALRESPONSE != 1) {
            return false;
        }
        if (auto cel = exportTarget(nazwa, &zastapic_)) {
            cel_ = *cel;
            // Remembered for the rest of the program's run; eksportHurt offers this name in its
            // own prompt.
            NazwaPlikuEksportu() = clipped(nazwa);
            return true;
        }
    }
}

// Gathers the remaining answers before any transaction is open, so the database is not held while
// the user thinks. False means that the date range or the filters were given up; leaving the cash
// desk or account list without a choice does not stop the export.
bool EksportRaks::zapytajOWybory() {
    if (vorrun::PYTAJOZAKRESDAT(1) == 0) {
        return false;
    }
    od_ = glo().DATA_OD_LOC;
    // An end date of 0 means no upper limit and is turned into a far day, since the queries need
    // both ends for their "between".
    do_ = glo().DATA_DO_LOC == 0 ? kOpenEndDay : glo().DATA_DO_LOC;
    if (!zapytajOFiltry(o_)) {
        return false;
    }
    if (o_.OperacjeKasowe == 1) {
        // The request must be set just before the list is opened and the response read right after
        // it, as both are globals that other windows use too.
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::KASA_BRW(glo().ID_FIRMY);
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idKasy_ = siblings::kasaFirmy().ID_KASY;
            symbolKasy_ = siblings::kasaFirmy().SYMBOL;
        }
    }
    if (o_.OperacjeBankowe == 1) {
        temba::GLOBALREQUEST = temba::SelectRecord;
        siblings::RACHUNKI_FIRMY_BRW();
        if (temba::GLOBALRESPONSE == temba::RequestCompleted) {
            idRachunku_ = siblings::rachunekFirmy().ID_RACHUNKU;
        }
    }
    return true;
}

void EksportRaks::run() {
    o_ = czytajOpcjeRaks();
    if (!zapytajOPlik() || !zapytajOWybory()) {
        return;
    }
    const std::string idParagonu =
        vorrun::FUNCSQL("select id_typu from typ_dokumentu_handlowego where id_firmy=" +
                        std::to_string(glo().ID_FIRMY) + " and sygnatura='PR'");
    warunki_ = warunkiRaks(o_, glo().ID_FIRMY, glo().ID_MAGAZYNU, idParagonu);
    try {
        // The transaction opens before the first count, so the rows read and the ids marked at the
        // end belong to one and the same state of the database.
        const auto t = writerTransaction(*db::currentConnection());
        postep_ = std::make_unique<ProgressWindow>();
        tabela_ = std::make_unique<TabelaRaks>(cel_, ukladRaks());
        r_ = std::make_unique<DbfRecord>(ukladRaks());
        przebiegHandlowy();
        // The cash and bank passes are one method with other signatures and another account: the
        // cash account is a template filled with the desk's symbol, the bank account is written as
        // configured.
        if (o_.OperacjeKasowe == 1) {
            przebiegFinansowy("Dokumenty kasowe ...", "('KP','KW')", idKasy_,
                              kontoZSzablonu(o_.Kasa, symbolKasy_));
        }
        if (o_.OperacjeBankowe == 1) {
            przebiegFinansowy("Dokumenty bankowe ...", "('BP','BW','PO','PW')", idRachunku_,
                              wprost(o_.Bank));
        }
        // Statements and window are closed before the table is put in place, because placing it
        // may ask the user about a file that has appeared under the name.
        vorrun::CLOSESQL();
        vorrun::CLOSESQL2();
        postep_.reset();
        if (!tabela_->zamknij(zastapic_)) {
            // The user kept the other file: the temporary table is dropped, and the return comes
            // before the marks, so the documents stay available for a later export. There is no
            // closing message either.
            tabela_.reset();
            return;
        }
        // Marking comes after the rename on purpose: had the order been reversed, a failed rename
        // would leave documents marked as posted with no table holding them.
        markPostedAndCommit(*t, cel_, identyfikatory(handlowe_), identyfikatory(finansowe_));
    } catch (const StoppedExport& p) {
        zakoncz();
        showStop(p);
        return;
    } catch (const std::exception& e) {
        zakoncz();
        showStop(tekstPrzerwania(e));
        return;
    }
    postep_.reset();
    vorrun::MSG_INFORMACJA(kKoniec);
}

// The column numbers are parameters because the two queries place the contractor differently:
// name, tax number and address start at 4 in the trade rows with the full name at 16, and at 3 in
// the financial rows with the full name at 8.
void EksportRaks::kontrahent(const db::ResultChannel& v, int nazwa, int nip, int kod, int ulica,
                             int miasto, int pelna, int regon) {
    r_->setText("NAZWA_SKR", mazovia(v.value(nazwa)));
    r_->setText("NAZWA_FULL", mazovia(v.value(pelna)));
    // Only the postal code is trimmed, so that exactly one blank separates it from the town:
    // "00-001  " and "Warszawa" give "00-001 Warszawa".
    r_->setText("KOD_MIASTO", mazovia(clipped(v.value(kod)) + " " + v.value(miasto)));
    r_->setText("ULICA_DOM", mazovia(v.value(ulica)));
    r_->setText("NR_NIP", wprost(v.value(nip)));
    r_->setText("REGON", wprost(v.value(regon)));
}

// The fields of a rate slot in the posting table: net, VAT (none for a net-only slot) and, for
// the two additional rates, the rate in percent. "0" and "NP" share one net.
struct PolaStawki {
    SlotStawki slot;
    const char *obrot, *podatek, *stawka;
};
// A new rate slot needs a row here and fields of those names in ukladRaks. A null name means that
// the slot has no such field, and stawki() then writes nothing for it.
constexpr PolaStawki kPolaStawek[] = {
    {SlotStawki::k22, "OBROT_22", "PODATEK_22", nullptr},
    {SlotStawki::k12, "OBROT_D1", "PODATEK_D1", "STAWKA_D1"},
    {SlotStawki::k7, "OBROT_7", "PODATEK_7", nullptr},
    {SlotStawki::k3, "OBROT_D2", "PODATEK_D2", "STAWKA_D2"},
    {SlotStawki::k0, "OBROT0_KR", nullptr, nullptr},
    {SlotStawki::kZW, "OBROT_ZW", nullptr, nullptr},
    {SlotStawki::kNP, "OBROT0_KR", nullptr, nullptr},
};

// The rate fields of a net posting. An additional rate states the code's own figure, so the
// rate "5" in the slot of "3" says 5.
void stawki(DbfRecord& r, SlotStawki slot, std::string_view kod, const Decimal& netto,
            const Decimal& vat) {
    // A slot without a row in the table writes no rate field at all, and the posting then carries
    // its net in KWOTA alone.
    for (const PolaStawki& pola : kPolaStawek) {
        if (pola.slot != slot) {
            continue;
        }
        ustawKwote(r, pola.obrot, netto);
        if (pola.podatek != nullptr) {
            ustawKwote(r, pola.podatek, vat);
        }
        if (pola.stawka != nullptr) {
            // The figure comes from the code, not the slot; a code that is not a number is written
            // as 0. The field has 4 characters with 1 decimal, so 99.9 is its largest rate.
            ustawKwote(r, pola.stawka, Decimal::parse(kod).value_or(Decimal()));
        }
    }
}

// One row is one document at one VAT rate. Its postings are the VAT when not zero, then on the
// document's first row the purchase value of a sale and the gross settlement, and last the net. A
// sale at two taxed rates with a known purchase value gives 4 records for its first row and 2 for
// the second, 6 together.
void EksportRaks::przebiegHandlowy() {
    const ZapytanieRaks q = zapytanieHandlowe(warunki_, od_, do_);
    const long wierszy = policz(q.liczba);
    postep_->stage("Dokumenty handlowe ...", wierszy);
    otworz(vorrun::ESQL, q.wiersze);
    db::ResultChannel& v = db::VAX();
    // Finds the first row of a document by comparing neighbours, which works because the query
    // orders by date and id and so keeps a document's rows together. 0 stands for no document yet.
    long long poprzedni = 0;
    while (nastepny(v, q.wiersze)) {
        biezacyDokument() = clipped(v.value(1));
        DbfRecord& r = *r_;
        const long long id = std::atoll(v.value(0).c_str());
        // Collected before any posting is decided, so a document whose postings are partly left
        // out for zero amounts is still marked.
        handlowe_.insert(id);
        r.clear();
        r.setText("KOD_DEKRET", "TVX");
        r.setText("NR_DOWODU", mazovia(v.value(1)));
        r.setDate("DATA_WPROW", v.whole(2));
        r.setDate("DATA_DOW", v.whole(2));
        r.setDate("DATA_TRANS", v.whole(3));
        // Column 14 is the document type, where "s" is a sale and anything else is handled as a
        // purchase. Column 15 is the correction flag, and together they pick one of four
        // descriptions.
        const bool sprzedaz = v.value(14) == "s";
        const bool korekta = v.whole(15) == 1;
        const std::string& tresc = sprzedaz
                                       ? (korekta ? o_.TrescKorektySprzedazy : o_.TrescSprzedazy)
                                       : (korekta ? o_.TrescKorektyZakupu : o_.TrescZakupu);
        const std::string kodVat = clipped(v.value(11));
        const SlotStawki slot = slotStawkiDokumentu(kodVat, kSlotyRaks, v.value(1));
        const Decimal netto = v.amount(12);
        const Decimal vat = v.amount(13);

        // The VAT posting comes first, while the record holds neither contractor data nor a tax
        // date: those fields are still blank from clear().
        ustawKwote(r, "KWOTA", vat);
        r.setDate("DATA_PLATN", 0);
        r.setLogical("ROZL_WN", true);
        r.setLogical("ROZL_MA", true);
        r.setText("RODZ_TRANS", "7");
        r.setText("KONTO_MA", sprzedaz ? wprost(o_.VATNalezny) : "");
        r.setText("KONTO_WN", sprzedaz ? "" : wprost(o_.VATNaliczony));
        // Already in Mazovia from czytajOpcjeRaks; converting it again would spoil its Polish
        // letters.
        r.setText("OPIS_TRANS", tresc);
        // With zero VAT the record is still filled but not added; the postings below overwrite the
        // fields that differ.
        if (!vat.isZero()) {
            tabela_->dodaj(r);
        }

        // The purchase value and the gross amount belong to the whole document. Posted on every
        // rate row they would be counted once per rate.
        if (id != poprzedni) {
            poprzedni = id;
            const Decimal zakup = v.amount(10);
            // Purchases, and sales with no purchase value, have no cost posting. Both accounts are
            // filled here, unlike in the one-sided postings around it.
            if (sprzedaz && !zakup.isZero()) {
                r.setText("KONTO_WN", wprost(o_.WartoscZakupu));
                r.setText("KONTO_MA", wprost(o_.Towary));
                r.setText("OPIS_TRANS", mazovia("Wartość w cenach zakupu"));
                ustawKwote(r, "KWOTA", zakup);
                r.setLogical("ROZL_WN", true);
                r.setLogical("ROZL_MA", true);
                r.setDate("DATA_PODAT", v.whole(3));
                r.setText("TYP_TRANS", "");
                r.setText("RODZ_TRANS", "7");
                kontrahent(v, 4, 5, 6, 7, 8, 16, 17);
                tabela_->dodaj(r);
            }
            const std::string kod = v.value(19);
            if (sprzedaz) {
                r.setText("KONTO_WN", wprost(kontoZSzablonu(o_.RozliczeniezOdbiorcami, kod)));
                r.setText("KONTO_MA", "");
            } else {
                r.setText("KONTO_MA", wprost(kontoZSzablonu(o_.RozliczeniezDostawcami, kod)));
                r.setText("KONTO_WN", "");
            }
            // The flag is false on the side that carries the contractor's settlement account and
            // true on the other: WN for a sale, MA for a purchase. The financial pass and
            // eksportHurt follow the same rule.
            r.setLogical("ROZL_WN", !sprzedaz);
            r.setLogical("ROZL_MA", sprzedaz);
            r.setText("OPIS_TRANS", tresc);
            r.setDate("DATA_PODAT", 0);
            ustawKwote(r, "KWOTA", v.amount(9));
            // The payment term goes with the gross settlement alone, which is why the net posting
            // below sets the date back to 0.
            r.setDate("DATA_PLATN", v.whole(18));
            r.setText("TYP_TRANS", "");
            r.setText("RODZ_TRANS", "7");
            kontrahent(v, 4, 5, 6, 7, 8, 16, 17);
            tabela_->dodaj(r);
        }

        // On a first row these flags and the payment date still hold the values of the gross
        // posting, so they are set again for the net one.
        r.setLogical("ROZL_WN", true);
        r.setLogical("ROZL_MA", true);
        r.setDate("DATA_PLATN", 0);
        kontrahent(v, 4, 5, 6, 7, 8, 16, 17);
        ustawKwote(r, "KWOTA", netto);
        r.setDate("DATA_PODAT", v.whole(3));
        // Done for the last posting of the row, so the rate fields cannot carry over into another
        // posting; clear() empties them before the next row.
        stawki(r, slot, kodVat, netto, vat);
        r.setText("RODZ_TRANS", rodzajTransakcjiRaks(slot, sprzedaz));
        if (sprzedaz) {
            r.setText("KONTO_MA", wprost(o_.PrzychodzeSprzedazy));
            r.setText("KONTO_WN", "");
            // Four letters tell the kinds apart: "s" a sale, "l" its correction, "z" a purchase,
            // "k" its correction. The VAT posting leaves the field blank.
            r.setText("TYP_TRANS", korekta ? "l" : "s");
        } else {
            r.setText("KONTO_WN", wprost(o_.Towary));
            r.setText("KONTO_MA", "");
            r.setText("TYP_TRANS", korekta ? "k" : "z");
        }
        r.setText("OPIS_TRANS", tresc);
        tabela_->dodaj(r);
        postep_->step();
    }
}

// Each settlement row of a cash or bank document becomes one posting between the money account and
// the payer's account. Rows are independent of each other, so the query needs no order, and a
// document settling three invoices gives three postings but one id to mark.
void EksportRaks::przebiegFinansowy(std::string_view podpis, std::string_view sygnatury,
                                    double rachunek, const std::string& kontoSrodkow) {
    const ZapytanieRaks q = zapytanieFinansowe(sygnatury, rachunek, od_, do_);
    const long wierszy = policz(q.liczba);
    postep_->stage(podpis, wierszy);
    otworz(vorrun::ESQL, q.wiersze);
    db::ResultChannel& v = db::VAX();
    const std::string pracownicy = clipped(o_.Pracownicy);
    // A setting of just "X", blanks around it aside, means that the account is the employee's own
    // number from column 19. Any other text is the account itself, with an X inside it left alone:
    // "234-X" stays "234-X". The npos test must come first, as substr would throw on a blank
    // setting.
    const bool pracownikZNumeru = pracownicy.find_first_not_of(' ') != std::string::npos &&
                                  pracownicy.substr(pracownicy.find_first_not_of(' ')) == "X";
    while (nastepny(v, q.wiersze)) {
        biezacyDokument() = clipped(v.value(1));
        DbfRecord& r = *r_;
        finansowe_.insert(std::atoll(v.value(0).c_str()));
        r.clear();
        r.setText("KOD_DEKRET", "TVX");
        r.setText("NR_DOWODU", mazovia(v.value(1)));
        const std::string sygnatura = clipped(v.value(16));
        const std::string platnik = clipped(v.value(12));
        // Receipts put the money account on WN and the payer on MA. The other signatures, KW, BW
        // and PW, are payments and go the opposite way.
        const bool przychod = sygnatura == "KP" || sygnatura == "BP" || sygnatura == "PO";
        // Stays empty for a payer that is neither a contractor ("k") nor an employee ("p"); the
        // posting is then written with that account blank.
        std::string rozrachunek;
        if (platnik == "k") {
            rozrachunek = kontoZSzablonu(
                przychod ? o_.RozliczeniezOdbiorcami : o_.RozliczeniezDostawcami, v.value(10));
        } else if (platnik == "p") {
            rozrachunek = pracownikZNumeru ? v.value(19) : o_.Pracownicy;
        }
        if (przychod) {
            r.setText("KONTO_MA", wprost(rozrachunek));
            r.setLogical("ROZL_MA", false);
            r.setText("KONTO_WN", kontoSrodkow);
            r.setLogical("ROZL_WN", true);
        } else {
            r.setText("KONTO_WN", wprost(rozrachunek));
            r.setLogical("ROZL_WN", false);
            r.setText("KONTO_MA", kontoSrodkow);
            r.setLogical("ROZL_MA", true);
        }
        const std::int32_t data = v.whole(2);
        for (const char* pole : {"DATA_WPROW", "DATA_TRANS", "DATA_DOW", "DATA_PLATN"}) {
            r.setDate(pole, data);
        }
        r.setText("OPIS_TRANS", mazovia(v.value(15)));
        // The query returns the absolute value, so the direction of the money shows in the choice
        // of sides above and not in a sign.
        const Decimal kwotaRozrachunku = v.amount(11);
        ustawKwote(r, "KWOTA", kwotaRozrachunku);
        kontrahent(v, 3, 4, 5, 6, 7, 8, 9);
        // The number of the trade document being settled; a settlement of anything else finds no
        // match in the outer join.
        r.setText("NR_PIERW", wprost(v.value(18)));
        // A zero settlement adds no record, yet its document is marked with the others, its id
        // having been collected at the top of the loop.
        if (!kwotaRozrachunku.isZero()) {
            tabela_->dodaj(r);
        }
        postep_->step();
    }
}

// ---------------------------------------------------------------------------------------------
// Report 36.

std::string kodCzterocyfrowy(const std::string& text) {
    // For an all-blank text find_first_not_of returns npos; the min turns it into the text's
    // length, so substr gives an empty text instead of throwing.
    const std::string s = clipped(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    auto value = Decimal::parse(s);
    if (s.empty() || !value) {
        return "0000";
    }
    char out[32];
    std::snprintf(out, sizeof out, "%04lld", static_cast<long long>(value->toInt64()));
    return out;
}

// The calls in eksportHurt fill it by position with all twelve values, so the members' order is
// part of its use: swapping two of the same type would compile and change the postings.
struct KsiegowanieHurt {
    std::string wn, ma, opis;
    Decimal kwota;
    std::int32_t platnosc = 0, podatkowa = 0;
    bool rozlWn = true, rozlMa = true;
    std::string stawka, typ, rodzaj;
    Decimal podatek;
};

// Writes every field that differs between the postings of one document, blanks and zeros included,
// so nothing of the previous posting remains. The number, dates and contractor are set once per
// document by the caller.
void zapiszHurt(TabelaRaks& t, DbfRecord& r, const KsiegowanieHurt& k) {
    r.setText("KONTO_WN", k.wn);
    r.setText("KONTO_MA", k.ma);
    r.setText("OPIS_TRANS", k.opis);
    ustawKwote(r, "KWOTA", k.kwota);
    r.setDate("DATA_PLATN", k.platnosc);
    r.setDate("DATA_PODAT", k.podatkowa);
    r.setLogical("ROZL_WN", k.rozlWn);
    r.setLogical("ROZL_MA", k.rozlMa);
    r.setText("STAWKA_POD", k.stawka);
    r.setText("TYP_TRANS", k.typ);
    r.setText("RODZ_TRANS", k.rodzaj);
    ustawKwote(r, "PODATEK", k.podatek);
    t.dodaj(r);
}

// Exports the sales selected on the trade-document list with fixed accounts. One row is one
// document, and its gross posting is followed by the optional ones. It uses the second statement
// slot, and its table, window and transaction are locals, so leaving the function early releases
// them without further code.
void eksportHurt() {
    const auto& parametry = temba::parametryRaportu();
    const std::string lista = listCondition(parametry.FILTR.str(), parametry.FILTRSQL.str());
    // The export does not run without a condition; the check comes before the user is asked for a
    // file name.
    if (lista.empty()) {
        vorrun::MSG_OSTRZEZENIE(kListConditionMissing);
        return;
    }
    std::filesystem::path cel;
    bool zastapic = false;
    for (;;) {
        // Read afresh in every round, so after a refused target the prompt shows the last accepted
        // name, not the refused one.
        std::string nazwa = NazwaPlikuEksportu();
        RejestrDoRAKSA_PreHURT(nazwa);
        if (temba::GLOBALRESPONSE != 1) {
            return;
        }
        if (auto c = exportTarget(nazwa, &zastapic)) {
            cel = *c;
            NazwaPlikuEksportu() = clipped(nazwa);
            break;
        }
    }
    // Columns are read by position in the loop, so a column may not be inserted or removed without
    // renumbering. The constant 22 holds place 11, where the trade query of the other report has
    // its rate code, which keeps the net at 12 and the places up to 18 alike in both. The list's
    // condition already begins with " and ".
    const std::string sql =
        "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, "
        "kon.NAZWA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, "
        "a.WARTOSC_BRUTTO, wz.WARTOSC_ZAKUPU_NETTO, 22, a.WARTOSC_NETTO, "
        "a.WARTOSC_BRUTTO - a.WARTOSC_NETTO, a.TYP_DOKUMENTU, a.DOK_KOREKTY, kon.NAZWA_PELNA, "
        "kon.REGON, a.TERMIN_PLAT, kon.KOD_KONTRAHENTA, "
        "dbo.QD_Func_PobierzSumeDH(a.ID_DOKUMENTU_HANDLOWEGO, a.TYP_DOKUMENTU, "
        "a.OBLICZANIE_WG_CEN, 5, 'Netto'), "
        "dbo.QD_Func_PobierzSumeDH(a.ID_DOKUMENTU_HANDLOWEGO, a.TYP_DOKUMENTU, "
        "a.OBLICZANIE_WG_CEN, 5, 'Vat'), a.FORMA_PLATNOSCI "
        "from DOKUMENT_HANDLOWY a inner join KONTRAHENT kon on (a.ID_PLATNIKA = "
        "kon.ID_KONTRAHENTA) left outer join WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO wz on "
        "(a.ID_DOKUMENTU_HANDLOWEGO = wz.ID_DOK_HANDLOWEGO) "
        "where a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0 and   a.TYP_DOKUMENTU = 's'" +
        lista + " and a.id_firmy=" + std::to_string(glo().ID_FIRMY) +
        " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
    std::set<long long> oznaczone;
    try {
        const auto t = writerTransaction(*db::currentConnection());
        // Optional, so that the window can be closed before zamknij, which may have to ask the
        // user something.
        std::optional<ProgressWindow> postep(std::in_place);
        TabelaRaks tabela(cel, ukladRaksHurt());
        DbfRecord r(ukladRaksHurt());
        otworz(vorrun::ESQL2, sql);
        db::ResultChannel& v = db::VAX2();
        int numer = 0;
        while (nastepny(v, sql)) {
            biezacyDokument() = clipped(v.value(1));
            oznaczone.insert(std::atoll(v.value(0).c_str()));
            r.clear();
            ++numer;
            char nrDokum[16];
            // Numbers the documents of this file from "#0001". The field is 6 characters wide,
            // which holds up to "#99999"; the postings of one document share the number.
            std::snprintf(nrDokum, sizeof nrDokum, "#%04d", numer);
            r.setText("KOD_DEKRET", "TVX");
            r.setText("NR_DOWODU", mazovia(v.value(1)));
            r.setText("NR_DOKUM", nrDokum);
            r.setDate("DATA_TRANS", v.whole(3));
            r.setDate("DATA_DOW", v.whole(2));
            r.setText("NAZW_SKR", mazovia(v.value(4)));
            r.setText("NAZWA_FULL", mazovia(v.value(16)));
            r.setText("KOD_MIASTO", mazovia(clipped(v.value(6)) + " " + v.value(8)));
            r.setText("ULICA_DOM", mazovia(v.value(7)));
            r.setText("REGON", wprost(v.value(17)));
            r.setText("NR_NIP", wprost(v.value(5)));
            const bool korekta = v.whole(15) == 1;
            // Inside the loop this name hides the transaction t, which is meant again at
            // markPostedAndCommit. The text is plain ASCII and is written without conversion.
            const std::string t = korekta ? "Korekta sprzedazy" : "Sprzedaz towarow/uslug";
            const std::string l = korekta ? "l" : "";
            const std::string s = korekta ? "l" : "s";
            const Decimal brutto = v.amount(9);
            const Decimal netto = v.amount(12);
            const Decimal vat = v.amount(13);
            // The part of the document at rate 5; what remains after subtracting it is posted as
            // the other rate. With net 1000, VAT 186, and 200 and 10 at rate 5, the postings are
            // 800 with 176 and 200 with 10, which together give the gross 1186.
            const Decimal n5 = v.amount(20);
            const Decimal v5 = v.amount(21);
            const std::int32_t termin = v.whole(18);
            const std::int32_t sprzedazy = v.whole(3);
            // The contractor's account is built from the four-digit code: 57 gives "210-0057-".
            // Its side has the false flag, and it carries the payment term.
            zapiszHurt(tabela, r,
                       {vorrun::REPLACEPROC("210-X-", "X", kodCzterocyfrowy(v.value(19))), "", t,
                        brutto, termin, 0, false, true, "", l, "", Decimal(0)});
            // An exact match apart from trailing blanks; documents with this payment form get an
            // extra posting of the full gross between two fixed accounts.
            if (clipped(v.value(22)) == "przelew HE") {
                zapiszHurt(tabela, r,
                           {"244-0001-", "244-0002-", "Faktoring", brutto, termin, 0, true, true,
                            "", "", "", Decimal(0)});
            }
            // A correction gets no cost posting. For a sale it is written even when the purchase
            // value is zero, unlike in the other report.
            if (!korekta) {
                zapiszHurt(tabela, r,
                           {"732-0001-101", "330-0001-101", "Koszt wlasny sprzedazy", v.amount(10),
                            0, 0, true, true, "", "", "", Decimal(0)});
            }
            // Net and VAT are tested separately, so a part with net but no VAT, or VAT but no net,
            // gives just the one posting that has an amount.
            if (!(netto - n5).isZero()) {
                zapiszHurt(tabela, r,
                           {"", "730-0001-101", t, netto - n5, 0, sprzedazy, true, true, "2", s,
                            "1", vat - v5});
            }
            if (!(vat - v5).isZero()) {
                zapiszHurt(tabela, r,
                           {"", "221-0002-", "Sprzedaz - VAT", vat - v5, 0, 0, true, true, "", "",
                            "", Decimal(0)});
            }
            if (!n5.isZero()) {
                zapiszHurt(tabela, r,
                           {"", "701-0001-101", t, n5, 0, sprzedazy, true, true, "2", s, "1", v5});
            }
            if (!v5.isZero()) {
                zapiszHurt(tabela, r,
                           {"", "221-0002-", "Sprzedaz - VAT", v5, 0, 0, true, true, "", "", "",
                            Decimal(0)});
            }
        }
        vorrun::CLOSESQL2();
        postep.reset();
        // On a refusal the return ends the table and the transaction together, and no document is
        // marked.
        if (!tabela.zamknij(zastapic)) {
            return;
        }
        markPostedAndCommit(*t, cel, identyfikatory(oznaczone));
    } catch (const StoppedExport& p) {
        // The exception has already destroyed the window, table and transaction; the statement is
        // global and must be closed by hand.
        vorrun::CLOSESQL2();
        showStop(p);
        return;
    } catch (const std::exception& e) {
        vorrun::CLOSESQL2();
        showStop(tekstPrzerwania(e));
        return;
    }
    vorrun::MSG_INFORMACJA(kKoniec);
}

}  // namespace

// Built on first use and then shared. Code sets fields by these names, at most 10 characters as a
// DBF header allows, so renaming one means changing each setText, setDate, setNumber or setLogical
// that uses it. Fields no pass fills, such as DZIENNIK or BANK, stay as clear() leaves them.
const files::DbfLayout& ukladRaks() {
    static const files::DbfLayout uklad({
        {"KOD_DEKRET", 'C', 3, 0},  {"NR_DOWODU", 'C', 16, 0},  {"NR_DOKUM", 'C', 8, 0},
        {"KONTO_WN", 'C', 12, 0},   {"KONTO_MA", 'C', 12, 0},   {"DATA_WPROW", 'D', 8, 0},
        {"DATA_TRANS", 'D', 8, 0},  {"OPIS_TRANS", 'C', 30, 0}, {"KWOTA", 'N', 12, 2},
        {"DATA_DOW", 'D', 8, 0},    {"KWOTA_WAL", 'N', 12, 2},  {"KOD_WAL", 'C', 3, 0},
        {"DZIENNIK", 'C', 3, 0},    {"DATA_PLATN", 'D', 8, 0},  {"ROZL_WN", 'L', 1, 0},
        {"ROZL_MA", 'L', 1, 0},     {"NR_PIERW", 'C', 16, 0},   {"DATA_PODAT", 'D', 8, 0},
        {"NR_NIP", 'C', 20, 0},     {"TYP_TRANS", 'C', 1, 0},   {"RODZ_TRANS", 'C', 1, 0},
        {"OBROT_22", 'N', 12, 2},   {"PODATEK_22", 'N', 12, 2}, {"OBROT_7", 'N', 12, 2},
        {"PODATEK_7", 'N', 12, 2},  {"OBROT0_EKS", 'N', 12, 2}, {"OBROT0_KR", 'N', 12, 2},
        {"OBROT_ZW", 'N', 12, 2},   {"OBROT_D1", 'N', 12, 2},   {"STAWKA_D1", 'N', 4, 1},
        {"PODATEK_D1", 'N', 12, 2}, {"OBROT_D2", 'N', 12, 2},   {"STAWKA_D2", 'N', 4, 1},
        {"PODATEK_D2", 'N', 12, 2}, {"NAZWA_SKR", 'C', 35, 0},  {"NAZWA_FULL", 'C', 70, 0},
        {"KOD_MIASTO", 'C', 25, 0}, {"ULICA_DOM", 'C', 35, 0},  {"REGON", 'C', 40, 0},
        {"BANK", 'C', 40, 0},       {"NR_RACH", 'C', 40, 0},    {"TEL_FAX", 'C', 40, 0},
        {"REPREZENT", 'C', 40, 0},  {"UWAGI", 'C', 50, 0},
    });
    return uklad;
}

// Close to ukladRaks but not interchangeable: the short name is NAZW_SKR instead of NAZWA_SKR, so
// kontrahent() cannot fill it. The document number has 12 characters instead of 16, and one
// STAWKA_POD and PODATEK pair replaces the fields per rate.
const files::DbfLayout& ukladRaksHurt() {
    static const files::DbfLayout uklad({
        {"KOD_DEKRET", 'C', 3, 0},  {"NR_DOWODU", 'C', 12, 0},  {"NR_DOKUM", 'C', 6, 0},
        {"KONTO_WN", 'C', 12, 0},   {"KONTO_MA", 'C', 12, 0},   {"DATA_TRANS", 'D', 8, 0},
        {"OPIS_TRANS", 'C', 30, 0}, {"KWOTA", 'N', 12, 2},      {"DATA_DOW", 'D', 8, 0},
        {"DATA_PLATN", 'D', 8, 0},  {"NR_PIERW", 'C', 12, 0},   {"ROZL_WN", 'L', 1, 0},
        {"ROZL_MA", 'L', 1, 0},     {"KWOTA_WAL", 'N', 12, 2},  {"KOD_WAL", 'C', 3, 0},
        {"DATA_PODAT", 'D', 8, 0},  {"STAWKA_POD", 'C', 1, 0},  {"TYP_TRANS", 'C', 1, 0},
        {"RODZ_TRANS", 'C', 1, 0},  {"PODATEK", 'N', 12, 2},    {"NAZW_SKR", 'C', 35, 0},
        {"NAZWA_FULL", 'C', 70, 0}, {"KOD_MIASTO", 'C', 25, 0}, {"ULICA_DOM", 'C', 35, 0},
        {"REGON", 'C', 40, 0},      {"BANK", 'C', 40, 0},       {"NR_RACH", 'C', 40, 0},
        {"NR_NIP", 'C', 20, 0},     {"TEL_FAX", 'C', 40, 0},    {"REPREZENT", 'C', 40, 0},
        {"UWAGI", 'C', 50, 0},
    });
    return uklad;
}

OpcjeRaks czytajOpcjeRaks() {
    auto tekst = [](std::string_view key) { return vorrun::WARTOSCPARAMETRU(key); };
    auto liczbaP = [](std::string_view key) {
        return static_cast<std::int32_t>(vorrun::parameterNumber(key));
    };
    OpcjeRaks o;
    // Assigns just the filter part of the options, the base of OpcjeRaks; the lines below fill the
    // rest.
    static_cast<FiltryRaks&>(o) = czytajFiltryRaks();
    o.Paragony = liczbaP(key::Paragony.name);
    o.PlikEksportowy = tekst(key::PlikEksportowy.name);
    o.RozliczeniezOdbiorcami = tekst(key::RozliczeniezOdbiorcami.name);
    o.RozliczeniezDostawcami = tekst(key::RozliczeniezDostawcami.name);
    o.PrzychodzeSprzedazy = tekst(key::PrzychodzeSprzedazy.name);
    o.VATNaliczony = tekst(key::VATNaliczony.name);
    o.VATNalezny = tekst(key::VATNalezny.name);
    o.Towary = tekst(key::Towary.name);
    o.Opakowania = tekst(key::Opakowania.name);
    o.DostawyNiefakturowane = tekst(key::DostawyNiefakturowane.name);
    o.WartoscZakupu = tekst(key::WartoscZakupu.name);
    o.Kasa = tekst(key::Kasa.name);
    o.Bank = tekst(key::Bank.name);
    o.Pracownicy = tekst(key::Pracownicy.name);
    o.FakturyZakupu = liczbaP(key::FakturyZakupu.name);
    o.KorektyZakupu = liczbaP(key::KorektyZakupu.name);
    o.FakturySprzedazy = liczbaP(key::FakturySprzedazy.name);
    o.KorektySprzedazy = liczbaP(key::KorektySprzedazy.name);
    o.OperacjeKasowe = liczbaP(key::OperacjeKasowe.name);
    o.OperacjeBankowe = liczbaP(key::OperacjeBankowe.name);
    // The four descriptions are converted here once, because they are written unchanged to many
    // records. The account settings above stay unconverted, as kontoZSzablonu still works on them,
    // and pass through wprost when written.
    o.TrescZakupu = mazovia(tekst(key::TrescZakupu.name));
    o.TrescKorektyZakupu = mazovia(tekst(key::TrescKorektyZakupu.name));
    o.TrescSprzedazy = mazovia(tekst(key::TrescSprzedazy.name));
    o.TrescKorektySprzedazy = mazovia(tekst(key::TrescKorektySprzedazy.name));
    return o;
}

WarunkiRaks warunkiRaks(OpcjeRaks& o, std::int32_t firma, std::int32_t magazyn,
                        std::string_view idParagonu) {
    WarunkiRaks w;
    const WarunkiFiltrow filtry = warunkiFiltrow(o, magazyn);
    w.kontrahent = filtry.kontrahent;
    w.magazyn = filtry.magazyn;
    // The copy gives strtod the terminating zero a string_view may lack. A text that does not
    // start with a number reads as 0.
    const std::string paragon =
        db::sqlNumber(std::strtod(std::string(idParagonu).c_str(), nullptr));
    // Each kind that is not switched on adds an exclusion, so with everything on only the company
    // condition remains. An empty DOK_KOREKTY marks an ordinary document, a filled one a
    // correction.
    if (o.FakturyZakupu != 1) {
        w.rodzaje += " and not (a.TYP_DOKUMENTU='z' and a.DOK_KOREKTY is null)";
    }
    if (o.KorektyZakupu != 1) {
        w.rodzaje += " and not (a.TYP_DOKUMENTU='z' and a.DOK_KOREKTY is not null)";
    }
    // Receipts are told apart from invoices by document type. Invoices and receipts on adds
    // nothing, invoices alone exclude the receipt type, receipts alone keep just that type, and
    // neither excludes every sale that is not a correction.
    if (o.FakturySprzedazy != 1) {
        if (o.Paragony == 1) {
            w.rodzaje += " and a.id_typu=" + paragon;
        } else {
            w.rodzaje += " and not (a.TYP_DOKUMENTU='s' and a.DOK_KOREKTY is null)";
        }
    }
    if (o.FakturySprzedazy == 1 && o.Paragony != 1) {
        w.rodzaje += " and a.id_typu<>" + paragon;
    }
    if (o.KorektySprzedazy != 1) {
        w.rodzaje += " and not (a.TYP_DOKUMENTU='s' and a.DOK_KOREKTY is not null)";
    }
    w.rodzaje += " and a.id_firmy=" + std::to_string(firma);
    return w;
}

ZapytanieRaks zapytanieHandlowe(const WarunkiRaks& w, std::int32_t od, std::int32_t doDnia) {
    // Shared by the rows and the count, so the progress range matches the rows read. The inner
    // join with the VAT view gives a row per rate and leaves out a document without any; the
    // purchase value is an outer join, as a document may have none.
    const std::string from =
        " from DOKUMENT_HANDLOWY a inner join KONTRAHENT kon on (a.ID_PLATNIKA = "
        "kon.ID_KONTRAHENTA) inner join INTER_DOKH_VAT_V iv on (iv.ID_DOKUMENTU_HANDLOWEGO = "
        "a.ID_DOKUMENTU_HANDLOWEGO) left outer join WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO wz on "
        "(a.ID_DOKUMENTU_HANDLOWEGO = wz.ID_DOK_HANDLOWEGO) where a.DATA_WYSTAWIENIA between " +
        std::to_string(od) + " and " + std::to_string(doDnia) +
        " and   a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0" + w.kontrahent + w.magazyn + w.rodzaje;
    // przebiegHandlowy reads the columns by position and relies on the order by id to see where a
    // document begins; change the list or the order together with that loop.
    return {
        "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, "
        "kon.NAZWA, kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, "
        "a.WARTOSC_BRUTTO, wz.WARTOSC_ZAKUPU_NETTO, iv.KOD_VAT, iv.NETTO, iv.VAT, "
        "a.TYP_DOKUMENTU, a.DOK_KOREKTY, kon.NAZWA_PELNA, kon.REGON, a.TERMIN_PLAT, "
        "kon.RAKS_KOD_KONTRAHENTA" +
            from + " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO",
        "select count(*)" + from};
}

// The signatures arrive as a finished SQL list, parentheses included, and are inserted as they
// stand. Contractor and employee are outer joins tied to the payer's type, so one of the two is
// empty in a row, and both are for another kind of payer.
ZapytanieRaks zapytanieFinansowe(std::string_view sygnatury, double rachunek, std::int32_t od,
                                 std::int32_t doDnia) {
    const std::string from =
        " from INTER_FIN_ROZRACH r left outer join ROZRACHUNEK_V dh on (dh.ID_ROZRACHUNKU = "
        "r.ID_ROZRACHUNKU and dh.TYP_DOK='h') inner join DOKUMENT_FINANSOWY df on "
        "(df.ID_DOKUMENTU_FINANSOWEGO = r.ID_DOKUMENTU_FINANSOWEGO) inner join "
        "TYP_DOKUMENTU_FINANSOWEGO tf on (tf.ID_TYPU = df.ID_TYPU) left outer join KONTRAHENT "
        "kon on (kon.ID_KONTRAHENTA = df.ID_PLATNIKA and df.TYP_PLATNIKA='k') left outer join "
        "PRACOWNIK pra on (pra.ID_PRACOWNIKA = df.ID_PLATNIKA and df.TYP_PLATNIKA='p') where "
        "df.trybrejestracji=0 and df.DATA between " +
        std::to_string(od) + " and " + std::to_string(doDnia) + " and tf.SYGNATURA in " +
        std::string(sygnatury) + " and df.ID_RACHUNKU_KASY = " + db::sqlNumber(rachunek);
    return {
        "select df.ID_DOKUMENTU_FINANSOWEGO, df.NUMER, df.DATA, kon.NAZWA, kon.NIP, "
        "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, kon.NAZWA_PELNA, kon.REGON, "
        "kon.RAKS_KOD_KONTRAHENTA, abs(isnull(r.KWOTA,0)), df.TYP_PLATNIKA, "
        "pra.KOD_PRACOWNIKA, df.TYP_PLATNIKA, df.TYTULEM, tf.SYGNATURA, df.TYP_PLATNIKA, "
        "dh.NUMER, pra.NR_EWIDENCYJNY" +
            from,
        "select count(*)" + from};
}

std::string_view rodzajTransakcjiRaks(SlotStawki slot, bool sprzedaz) {
    // Tested first because exempt goods have the same code on both sides. After that a purchase is
    // "2" at any rate, while a sale depends on it: 22 gives "1", 7 gives "2", 0 gives "4", and the
    // remaining slots (12, 3 and NP) give "7".
    if (slot == SlotStawki::kZW) {
        return "5";
    }
    if (!sprzedaz) {
        return "2";
    }
    switch (slot) {
        case SlotStawki::k22:
            return "1";
        case SlotStawki::k7:
            return "2";
        case SlotStawki::k0:
            return "4";
        default:
            return "7";
    }
}

// The template is put in capitals first so that a small "x" also marks the place of the code:
// "201-x" with "0057 " gives "201-0057". Bytes outside a-z, Polish letters among them, are left as
// they are.
std::string kontoZSzablonu(std::string_view szablon, std::string_view kod) {
    std::string duze(szablon);
    for (char& c : duze) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return vorrun::REPLACEPROC(duze, "X", clipped(kod));
}

// Lives as long as the program. The exports write it after a target is accepted, and eksportHurt
// reads it as its suggestion; it is empty until the first accepted name.
std::string& NazwaPlikuEksportu() {
    static std::string nazwa;
    return nazwa;
}

void REJESTRDORAKSA(std::uint8_t preview) {
    (void)preview;
    // A new object per run, so the ids, options and chosen accounts of an earlier export cannot
    // leak into this one.
    EksportRaks eksport;
    eksport.run();
}

void REJESTRDORAKSAHURT(std::uint8_t preview) {
    (void)preview;
    eksportHurt();
}

void registerRaksExports() {
    framework::registerReportProcedure("REJESTRDORAKSA", framework::ReportPreview(REJESTRDORAKSA));
    framework::registerReportProcedure("REJESTRDORAKSAHURT",
                                       framework::ReportPreview(REJESTRDORAKSAHURT));
    framework::registerOptionWindowByValue("REJESTRDORAKSA_WAR", &REJESTRDORAKSA_WAR);
}

}  // namespace qv::registers
