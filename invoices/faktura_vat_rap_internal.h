#pragma once
// The run of the VAT invoice printout, shared by its two source files: faktura_vat_rap.cpp
// (entry, checks, header) and faktura_vat_rap_lines.cpp (positions, totals, VAT summary).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/faktura_vat_rap.h"
#include "invoices/invoice_printout.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/classifiers.h"

namespace qv::invoices::vat_invoice {

// The variant's options, in the order they are read.
struct InvoiceOptions {
    std::uint8_t drukujDM = 0;
    std::uint8_t drukujNaleznosci = 0;
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::uint8_t drukujPracownika = 0;
    std::uint8_t napisKopiaOrg = 0;
    std::uint8_t drukujSpecZamKli = 0;
    std::uint8_t drukujSpecIlosci = 0;
    std::uint8_t zmianaSprzedawcyOdb = 0;
    std::uint8_t drukujIdKlienta = 0;
    std::uint8_t drukujKodyEgz = 0;
    std::string sortowanie;
    std::uint8_t kolumnaBold = 0;
    std::string polaDodatkowe;
    std::uint8_t przedPoPozycjach = 0;
    std::string marginesGorny;
    std::uint8_t drukujOpisWyceny = 0;
    std::uint8_t drukujWage = 0;
    std::uint8_t drukujInfCeneNB = 0;
    std::uint8_t drukujUwagi = 0;
    std::uint8_t bezPodpisow = 0;
    std::uint8_t nrSeriiDataWaznosci = 0;
    std::uint8_t pozycjeRozdzielajLinia = 0;
    std::uint8_t ukryjRabat = 0;
    std::uint8_t podsumowanie2Fzal = 0;
    std::uint8_t drukujOpisPozycji = 0;
    std::uint8_t drukujDateDokFinFzal = 0;
    std::uint8_t dataSprzedazyCiagla = 0;
    std::uint8_t drukujKGO = 0;
    std::uint8_t nieDrukujNazwyCD = 0;
    std::uint8_t kontoSwift = 0;
    std::uint8_t sklejajNazInd = 0;
    std::uint8_t drukujZaliczki = 0;
    std::int32_t dlugoscNazwyTxt = 0;
    std::uint8_t zaliczkaZadatek = 0;
    std::uint8_t drukujKwoteRabatu = 0;
    std::int32_t odstepSprzNab = 0;
    std::uint8_t certyfikat = 0;
    std::uint8_t ukryjPlatnika = 0;
};

// One entry of the weight queue.
struct WeightLine {
    std::int32_t lp = 0;    // WQ:LP_W
    std::string numer;      // WQ:NUMER_W, the index column (20)
    std::string nazwa;      // WQ:NAZWA_W (40)
    Decimal waga;           // WQ:WAGA, 3 places
    std::string jednostka;  // WQ:JED_W (5)
};

// A number's plain text with its first "." turned into ",".
std::string zPrzecinkiem(std::string text);
// An amount with two decimals after a decimal comma, blanks between thousands, a leading
// minus; left-justified.
std::string kwotaTekst(const Decimal& kwota);
// The lines of a text wrapped at a width, as PODZIELLINIE gives them.
std::vector<std::string> linie(std::string_view text, std::int32_t szerokosc);

class FakturaVatRap final : public InvoicePrintout {
  public:
    FakturaVatRap(std::uint8_t preview, double argument);

  protected:
    std::string procedureName() const override { return "FakturaVAT_Rap"; }
    const report::Layout& layout() const override;
    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;

  private:
    // faktura_vat_rap.cpp: the entry, checks and header.
    void ustalDokument();
    [[noreturn]] void odmowa(std::string_view komunikat);
    bool wykonaj(const std::string& sql) override;
    void sprawdzenia();
    void sprawdzGrupowanie();
    void sprawdzParagon();
    void paragonNaFakture();
    void rachunekBankowy();
    void naglowekWartosci();
    void napisyZaplacono();
    void pytanieOWalute();
    void etykietyWaluty();
    void tytulIPodtytul();

    // faktura_vat_rap_lines.cpp: the body.
    void drukuj(std::string_view band);
    void drukuj(std::string_view band, int first, int second);
    void przedPozycjami();
    void dokumentyWydania();
    void naglowkiKolumn();
    void pozycje();
    void wiersz();
    void liniaKontynuacji(const std::string& text, bool pogrubiona);
    void liniaCeny(const std::string& text, const Decimal& cena, std::string_view opis);
    void numerySeriiIDaty(double idPozycji, const std::string& ilosc, const std::string& seria,
                          std::int32_t data);
    void wierszKosztuOdpadow(double idPozycji, const Decimal& ilosc);
    void sprawdzLiczbePozycji();
    void razem();
    void podsumowanieVat();
    void kosztOdpadowRazem();
    void kodyEgzemplarzowe();

    // faktura_vat_rap_advances.cpp: the advance-payment sections.
    void sekcjeZaliczkowe();
    void pustaLiniaDokMag();
    void naglowekZaliczek(const std::string& text);
    void naglowekKolumnWartosci();
    void wierszWplaty(const std::string& tresc);
    void otrzymaneWczesniej();
    void wplatyZaliczki();
    void vatZaliczki();
    void razemBrutto(const Decimal& brutto);
    void wierszeVat(const std::string& sql, bool walutowy);

    // faktura_vat_rap_closing.cpp: the amounts to pay and the closing sections.
    void zamkniecie();
    std::string symbolWRekordzie() const;
    void opakowania();
    void doZaplaty();
    void zaliczki();
    void polaDodatkowePoPozycjach();
    void kwotaRabatu();
    void uwagi();
    void specyfikacjaWagowa();
    void opisWyceny();
    void podpisy();
    void numeryZamowien();
    void specyfikacjaIlosci();
    void naleznosci();
    void liniaZamowien(const std::string& text, int first, int second, bool naglowek = false);

    double idRozrachunku_ = 0;  // the document's settlement
    InvoiceOptions o_;

    // Header state.
    std::string wybranaWaluta_;  // the currency code when the base currency was chosen
    std::string symbolWaluty_;   // "zł" or the document's currency
    std::string tekstStawki_;    // the tax rate text for the advance heading
    std::string tytul_;
    std::int32_t szerokoscNazwy_ = 26;
    bool nazwyKontrahenta_ = false;

    // Body state.
    vorrun::ClassifierValues klasyfikatory_{};
    std::int32_t licznik_ = 1;
    Decimal sumaNetto_;
    Decimal sumaBrutto_;
    Decimal vatNetto_;
    Decimal vatVat_;
    Decimal vatBrutto_;
    Decimal kosztOdpadow_;
    std::array<Decimal, 4> wagi_{};  // g, dkg, kg, t
    bool cenaWydrukowana_ = false;
    bool saOpakowania_ = false;
    bool drukujCeneInfo_ = false;
    Decimal cenaInfo_;
    std::string opisCenyInfo_;
    std::vector<KolEntry> kol_;
    std::vector<WeightLine> kolejkaWag_;

    // Closing state.
    Decimal doZaplaty_;
    Decimal wplataBiezaca_;
    Decimal pobraneZaliczki_;
    Decimal pozostalo_;
};

}  // namespace qv::invoices::vat_invoice
