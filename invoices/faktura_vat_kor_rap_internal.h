#pragma once
// The run of the correcting invoice printout, shared by its two source files:
// faktura_vat_kor_rap.cpp (entry, document, options, header) and faktura_vat_kor_rap_lines.cpp
// (the position blocks, totals, value of the correction, advance tables and closing bands).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/faktura_vat_kor_sql.h"
#include "invoices/faktura_vat_rap.h"
#include "invoices/invoice_printout.h"
#include "platform/runtime/values/decimal.h"
#include "platform/vorrun/classifiers.h"

namespace qv::invoices::correction {

// The variant's options the printout reads, in their order.
struct CorrectionOptions {
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::uint8_t drukujPracownika = 0;
    std::uint8_t napisKopiaOrg = 0;
    std::uint8_t drukujSpecZamKli = 0;
    std::uint8_t zmianaSprzedawcyOdb = 0;
    std::uint8_t drukujIdKlienta = 0;
    std::uint8_t drukujKodyEgz = 0;
    std::uint8_t kolumnaBold = 0;
    std::string polaDodatkowe;
    std::uint8_t przedPoPozycjach = 0;
    std::uint8_t drukujUwagi = 0;
    std::uint8_t bezPodpisow = 0;
    std::uint8_t nrSeriiDataWaznosci = 0;
    std::uint8_t pozycjeRozdzielajLinia = 0;
    std::uint8_t ukryjRabat = 0;
    std::uint8_t drukujOpisPozycji = 0;
    std::string sortowanie;
    std::uint8_t drukujDateDokFinFzal = 0;
    std::uint8_t dataSprzedazyCiagla = 0;
    std::uint8_t nieDrukujNazwyCD = 0;
    std::uint8_t kontoSwift = 0;
    std::uint8_t sklejajNazInd = 0;
    std::uint8_t pozPrzedKorekta = 0;
    std::uint8_t pozPoKorekcie = 0;
    std::int32_t dlugoscNazwyTxt = 0;
    std::uint8_t zaliczkaZadatek = 0;
    std::int32_t odstepSprzNab = 0;
    std::uint8_t certyfikat = 0;
    std::uint8_t ukryjPlatnika = 0;
    std::string marginesGorny;
};

// The three kinds of correction by the advance links of the original invoice and of the
// correction.
enum class Przypadek {
    Zwykla,      // the original invoice has no advance link
    Rozliczona,  // a correction of an invoice that settles advance invoices
    Zaliczkowa,  // a correction of an advance invoice
};
Przypadek przypadekKorekty(double zaliczkaOryginalu, double zaliczkaWlasna);

// The label of one earlier document in the related-documents text.
std::string etykietaDaty(std::uint8_t trybRejestracji, std::uint8_t dokKorekty, double zaliczka);

// Running sums of a block.
struct Totals {
    Decimal netto = Decimal(0).rounded(2);
    Decimal vat = Decimal(0).rounded(2);
    Decimal brutto = Decimal(0).rounded(2);
};

class FakturaKorygujacaVatRap final : public InvoicePrintout {
  public:
    FakturaKorygujacaVatRap(std::uint8_t preview, double argument);

  protected:
    std::string procedureName() const override { return "FakturaKorygujacaVAT_Rap"; }
    const report::Layout& layout() const override;
    void readVariantParameters() override;
    void prepare() override;
    void customizeReport(report::Report& report) override;
    void processRecord() override;

  private:
    // faktura_vat_kor_rap.cpp
    void ustalDokument();
    void dokumentyKorygowane();
    bool wykonaj(const std::string& sql) override;
    void naglowek();
    void nipy();
    void rachunekBankowy();
    void rachunek(const std::string& sql, bool firmowy);
    void tytul();
    void pytanieOWalute();

    // faktura_vat_kor_rap_lines.cpp
    void drukuj(std::string_view band);
    void drukuj(std::string_view band, int first, int second);
    void naglowekBloku(const std::string& tekst, bool kolumny);
    void pozycje(CorrectionBlock blok, std::uint8_t wybor);
    void wiersz(CorrectionBlock blok);
    void liniaKontynuacji(const std::string& text, bool pogrubiona);
    void sumaBloku(CorrectionBlock blok);
    void kodyBloku(std::string_view naglowek);
    void przedKorekta();
    void poKorekcie();
    void wartoscKorekty();
    void wierszVat(const std::string& kod, const Decimal& netto, const Decimal& vat,
                   const Decimal& vatPokazany);
    void doZaplaty();
    void zamkniecie();
    void numeryZamowien();
    void tabelaWplat();
    void tabelaZwrotow();
    void naglowekTabeli(std::string_view pierwszy, std::string_view drugi, std::string_view kwota);
    void wierszTabeli(std::int32_t lp, const std::string& tresc, const std::string& dokument,
                      const Decimal& kwota);
    std::string slowo(std::string_view zaliczki, std::string_view zadatku) const;

    double korygowany_ = 0;   // the corrected document
    double oryginal_ = 0;     // the original invoice
    double zaliczkaOrg_ = 0;  // the original invoice's advance link
    double zaliczkaWlasna_ = 0;
    Przypadek przypadek_ = Przypadek::Zwykla;
    CorrectionOptions o_;
    std::string dotyczy_;

    // Header state.
    bool walutowy_ = false;  // after the currency question
    std::string symbolWaluty_ = "zł";
    std::string walutaNaglowka_ = "(zł)";
    std::string sygnaturaOdniesienia_;
    std::string tytul_;
    std::int32_t szerokoscNazwy_ = 26;
    bool nazwyKontrahenta_ = false;
    bool cenyNetto_ = true;

    // Body state.
    vorrun::ClassifierValues klasyfikatory_{};
    std::int32_t licznik_ = 1;
    Totals sumy_;
    Totals vat_;
    std::vector<KolEntry> kol_;
};

}  // namespace qv::invoices::correction
