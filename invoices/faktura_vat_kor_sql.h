#pragma once
// The statements of the correcting invoice printout, as pure functions of the correction and
// its options: the documents it relates to, the positions before and after the correction,
// the block totals, the value of the correction by rate, the bank accounts, and the advance
// tables. Ids enter as whole numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::invoices {

enum class CorrectionBlock { Before, After };

// What the position statement of one block depends on.
struct CorrectionLinesQuery {
    CorrectionBlock blok = CorrectionBlock::Before;
    double korekta = 0;             // the correction
    double korygowany = 0;          // the corrected document (the before block's positions)
    bool grupowanie = false;        // the document's grouping flag
    bool nazwyKontrahenta = false;  // configuration DrukujIndKontr is "Tak"
    double grupaCennika = 0;
    double odbiorca = 0;
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::string sortowanie = {};
    bool walutowy = false;   // the "_WAL" columns
    std::uint8_t wybor = 0;  // PozPrzedKorekta or PozPoKorekcie: 0 all, 1 corrected, 2 none
};

// The 20-column position statement of a block.
std::string correctionLinesSql(const CorrectionLinesQuery& o);

// The documents the correction relates to: those with a smaller id than the correction whose
// corrected document belongs to the original invoice.
std::string correctedDocumentsSql(double oryginal, double korekta);

// Net, gross (in the currency of the columns) and VAT (base currency) of the original invoice
// with its corrections up to `doDokumentu`. The after total starts with a blank.
std::string correctionTotalsSql(double oryginal, double doDokumentu, bool walutowy,
                                bool poKorekcie);

// The correction's VAT rows (no order of their own): code, net, VAT in the columns' currency,
// VAT in the base currency.
std::string correctionVatSql(double korekta, bool walutowy);
// The advance VAT rows of an advance correction, highest rate first.
std::string correctionAdvanceVatSql(double korekta, bool walutowy);
// The gross total of the correction's advance VAT rows.
std::string correctionAdvanceGrossSql(double korekta, bool walutowy);
// The payment rows of dbo.QF_Func_ZaplatyDoFakturyZalKon.
std::string correctionPaymentsSql(double pierwszy, double drugi, int tryb);

// The accounts: the company's by id, the buyer's by id, or the payer's default one.
std::string companyAccountSql(double rachunek);
std::string contractorAccountSql(double rachunek);
std::string payerAccountSql(double platnik);

}  // namespace qv::invoices
