/*
 * Fills and rearranges controls of the current report from the trade document in dok(), as steps
 * for the printouts that derive from InvoicePrintout. The methods share that buffer, the report
 * and id_, which must be set before viewSpec or ustalWalutePodatku puts it into SQL. Steps that
 * meet optional controls test for them or use the IfPresent calls, so layouts may lack them.
 * blokPlatnika and identyfikatoryKlienta both write the buyer and payer captions; blokPlatnika has
 * to come first, as its renaming would otherwise overwrite the numbers.
 */
#include "invoices/invoice_printout.h"

#include <cstdlib>

#include "framework/printout/printout_lookups.h"
#include "framework/printout_texts.h"
#include "framework/report/texprin_printer.h"
#include "invoices/faktura_vat_rap_internal.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_functions.h"

namespace qv::invoices {

std::string miasto(std::string_view kod, std::string_view miejscowosc) {
    return clipped(kod) + " " + clipped(miejscowosc);
}

framework::ViewSpec InvoicePrintout::viewSpec() const {
    return {"DOKUMENT_HANDLOWY_RAP", "ID_DOKUMENTU_HANDLOWEGO",
            "ID_DOKUMENTU_HANDLOWEGO = " + db::sqlNumber(id_)};
}

framework::TextModePrinter* InvoicePrintout::textModePrinter() {
    return &framework::texprinPrinter();
}

std::string InvoicePrintout::outlookRecipient() {
    return framework::POBIERZEMAILKONTRAHENTA(dok().ID_PLATNIKA);
}

// The error code is checked right after the call because the returned text alone cannot tell a
// failed statement from an empty value.
std::string InvoicePrintout::funkcja(const std::string& sql) {
    std::string value = vorrun::FUNCSQL(sql);
    if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
        stopOnFailure(vorrun::FILEERRORMSG());
    }
    return clipped(value);
}

void InvoicePrintout::blokPlatnika(std::string_view sygnatura, std::uint8_t ukryjPlatnika) {
    const auto& d = dok();
    auto& r = report();
    // On this path no SQL runs and the captions keep the layout's texts. The flag hides the frame
    // even when payer and buyer differ.
    if (d.ID_PLATNIKA == d.ID_KONTRAHENTA || ukryjPlatnika == 1) {
        if (r.hasBand("DANENAGLOWKOWE")) {
            r.band("DANENAGLOWKOWE").setHeight(3188);
        }
        for (std::string_view c : {"STRINGODBIORCA", "BOX1:5", "PLATNIK_NAZWA", "PLATNIK_ADRES",
                                   "PLATNIK_MIASTO", "PLATNIK_NIP", "STRINGPLATNIKNIP"}) {
            r.showIfPresent(c, false);
        }
        return;
    }
    const std::string platnik = db::sqlNumber(d.ID_PLATNIKA);
    // The column order is tied to the v.value indexes below: 0 name, 1 street, 2 postcode, 3 town,
    // 4 NIP, 5 REGON, 6 country. nextRow is reached only after the statement has succeeded.
    if (wykonaj(" select a.nazwa_pelna,a.ULICA_LOKAL,a.KOD_POCZTOWY,a.MIEJSCOWOSC,a.NIP,k.REGON,"
                "a.SYM_KRAJU  from dbo.QF_Func_AdresKontrahenta(" +
                platnik + "," + std::to_string(d.DATA_WYSTAWIENIA) +
                ") a inner join kontrahent k on (a.id_kontrahenta=k.id_kontrahenta) " +
                " where k.id_kontrahenta=" + platnik) &&
        vorrun::nextRow(db::VAX())) {
        const auto& v = db::VAX();
        r.set("PLATNIK_NAZWA", temba::cutString(clipped(v.value(0)), 200));
        r.set("PLATNIK_ADRES", temba::cutString(clipped(v.value(1)), 100));
        r.set("PLATNIK_MIASTO", temba::cutString(miasto(v.value(2), v.value(3)), 50));
        if (sygnatura == "FUE") {
            r.setTextIfPresent("STRINGPLATNIKNIP", "VAT UE:");
        }
        std::string nip = temba::cutString(
            clipped(vorrun::NIPUE(clipped(v.value(4)), clipped(v.value(6)), d.DOK_WAL)), 20);
        // Tests the text as NIPUE returned it, so the REGON steps in only when that came out
        // empty; its caption then replaces a "VAT UE:" set above.
        if (nip.empty() && !clipped(v.value(5)).empty()) {
            nip = temba::cutString(clipped(v.value(5)), 20);
            r.setTextIfPresent("STRINGPLATNIKNIP", "Regon:");
        }
        r.set("PLATNIK_NIP", nip);
    }
    // Stands after the if so that the result is also closed when the statement failed or gave no
    // row; the values are already in the controls by now.
    vorrun::CLOSESQL();
    r.setTextIfPresent("STRINGNABYWCA", "Odbiorca");
    r.setTextIfPresent("STRINGODBIORCA", "Nabywca/płatnik");
}

// Expects the buyer's record in temba::kontrahent(). The numbers are appended to the text a
// caption has at that moment, so a second call would append them again.
void InvoicePrintout::identyfikatoryKlienta() {
    const auto& d = dok();
    auto& r = report();
    if (!r.hasControl("STRINGNABYWCA") || !r.hasControl("STRINGODBIORCA")) {
        return;
    }
    const std::string pierwszy = clipped(r.control("STRINGNABYWCA").text()) + " (nr klienta " +
                                 db::sqlNumber(d.ID_KONTRAHENTA) + " nr FK " +
                                 std::to_string(temba::kontrahent().KOD_KONTRAHENTA) + ")";
    r.control("STRINGNABYWCA").setText(pierwszy);
    if (d.ID_PLATNIKA == d.ID_KONTRAHENTA) {
        r.control("STRINGODBIORCA").setText(pierwszy);
        return;
    }
    // The contractor buffer is read above as the buyer's, so the payer's bookkeeping number is
    // queried separately.
    const std::string platnik = db::sqlNumber(d.ID_PLATNIKA);
    r.control("STRINGODBIORCA")
        .setText(clipped(r.control("STRINGODBIORCA").text()) + " (nr klienta " + platnik +
                 " nr FK " +
                 funkcja("select kod_kontrahenta from kontrahent where id_kontrahenta=" + platnik) +
                 ")");
}

void InvoicePrintout::zamianaSprzedawcyNabywcy() {
    auto& r = report();
    constexpr std::pair<std::string_view, std::string_view> pary[] = {
        {"STRING7", "STRINGNABYWCA"},        {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
        {"ADRESSPRZEDAWCY", "ADRESNABYWCY"}, {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
        {"STRING125", "STRING126"},          {"FIR:NIP", "KON:NIP"},
    };
    for (const auto& [a, b] : pary) {
        // A pair with one control missing is left where it is.
        if (r.hasControl(a) && r.hasControl(b)) {
            framework::ZamienPolozenieKontrolek(r, a, b);
        }
    }
}

// Cleared first, so a repeated call cannot keep an earlier 1. The count covers positions whose
// kod_vat differs from '0' and is queried only for a currency document.
void InvoicePrintout::ustalWalutePodatku() {
    zWaluta_ = 0;
    if (dok().DOK_WAL == 1 &&
        std::atoll(funkcja("select count(1) from pozycja_dokumentu_magazynowego where "
                           "id_dok_handlowego=" +
                           db::sqlNumber(id_) + " and kod_vat<>'0'")
                       .c_str()) > 0) {
        zWaluta_ = 1;
    }
}

}  // namespace qv::invoices
