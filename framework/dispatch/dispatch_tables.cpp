#include "framework/dispatch/dispatch_tables.h"

namespace qv::framework::detail {

namespace {

using A = Arguments;

// Trade and warehouse documents, registers and exports, stock and turnover analyses. The order
// is the order of comparison; the first equal id decides.
constexpr Route QD[] = {
    {1, "FakturaVAT_Rap", A::PreviewDocument},
    {3, "WZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {4, "PZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {2, "PZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {53, "PZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {58, "PZ_Zbiorcze_Rap", A::PreviewFlagsDocument, 0, 1},
    {54, "RO_Rap", A::PreviewDocument},
    {5, "Paragon_Rap", A::PreviewDocument},
    {6, "PRZYCHODYSUMARYCZNE_PRE", A::Preview},
    {18, "PRZYCHODYSUMARYCZNE_PRE", A::Preview},
    {7, "ROZCHODYSUMARYCZNE_PRE", A::Preview},
    {19, "ROZCHODYSUMARYCZNE_PRE", A::Preview},
    {8, "ZestawienieIloscWartosc_Rap", A::Preview},
    {20, "ZestawienieIloscWartosc_Rap", A::Preview},
    {9, "REJESTRZAKUPU_RAP", A::Preview},
    {10, "RejestrSprzedazy_Rap", A::Preview},
    {11, "NajlepsiOdbiorcy_Rap", A::PreviewFlag, 0},
    {12, "WykazDokMag_Rap", A::Preview},
    {13, "WykazDokHandl_Rap", A::Preview},
    {14, "FakturaKorygujacaVAT_Rap", A::PreviewDocument},
    {15, "WZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {16, "PZ_Rap", A::PreviewFlagsDocument, 0, 1},
    {17, "Wyniki_Rap", A::Preview},
    {21, "StanMagazynu_Rap", A::DocumentPreview},
    {22, "ZwrotyDoOdbiorcow", A::Preview},
    {23, "FakturaVAT_Rap", A::PreviewDocument, 0, 0, Around::Bill},
    {24, "ZestawDokMag_Rap", A::Preview},
    {25, "REJESTRDOVEMORA", A::Preview},
    {26, "ZlecenieProdukcyjne_Rap", A::PreviewDocument},
    {27, "ANALIZAPRODUKCJI_RAP", A::DocumentPreview},
    {34, "REJESTRDORAKSA", A::Preview},
    {36, "REJESTRDORAKSAHURT", A::Preview},
    {45, "FakturaVAT_RR_Rap", A::PreviewDocument},
    {46, "FakturaVAT_RR_korekta_Rap", A::PreviewDocument},
    {47, "WZ_ZbiorczeRap", A::PreviewDocument},
    {48, "FakturaWNT_Rap", A::PreviewDocument},
    {49, "FakturaKorygujacaWNT_Rap", A::PreviewDocument},
    {50, "AnalizaPlynnosci_Rap", A::PreviewDocument},
    {52, "NajlepsiOdbiorcy_Rap", A::PreviewFlag, 1},
    {56, "WZ_Rap", A::PreviewFlagsDocument, 1, 0},
    {57, "PZ_Rap", A::PreviewFlagsDocument, 1, 0},
    {59, "StanDostaw_Rap", A::Preview},
    {60, "WykazFak_RR_Rap", A::Preview},
};

// Settlements, cash and bank, stocktaking, staff and contractor lists.
constexpr Route QF[] = {
    {101, "Nota_Rap", A::PreviewDocument},
    {102, "Wezwanie_Rap", A::PreviewDocument},
    {103, "Rozrachunki_skrocone_Rap", A::Preview},
    {104, "Saldo_rozliczen_Rap", A::Preview},
    {105, "Rozrachunki_bilansowka_szczeg_Rap", A::Preview},
    {106, "Rozrachunki_bilansowka_RapOld", A::Preview},
    {111, "KPKW_Rap", A::PreviewDocument},
    {112, "PrzelewWgTypu", A::PreviewDocument},
    {113, "K_Rap", A::PreviewDocument},
    {114, "RejOperFin_Rap", A::Preview},
    {115, "RaportKasBank_Rap", A::PreviewDocument},
    {116, "RaportKasBank_Rap", A::PreviewDocument},
    {117, "PrzelewWgTypu", A::PreviewDocument},
    {118, "ZestawienieKasBank_Rap", A::Preview},
    {121, "Inwentaryzacyjny_Rap", A::PreviewDocument},
    {122, "InwentaryzacyjnyPo_Rap", A::PreviewDocument},
    {123, "SpisZNatury_Rap", A::PreviewDocument, 0, 0, Around::StocktakingSheet},
    {131, "StanMagazynu_Rap", A::DocumentPreview},
    {151, "Aktywnosc_Rap", A::Preview},
    {152, "Ranking_Rap", A::Preview},
    {153, "Obrot_Pracownika_Rap", A::Preview},
    {154, "ListaKontrahentow_Rap", A::Preview},
    {155, "crm_listazadan", A::Preview},
    {190, "Przecena_Rap", A::PreviewDocument},
};

// Orders, pro-forma invoices and the database check journal. The order printouts find their
// order by ID_STRING of the report parameters, not by the document id.
constexpr Route QZ[] = {
    {201, "Zamowienie_od_odbiorcy", A::Preview},
    {202, "Zamowienie_do_dostawcy", A::Preview},
    {203, "FakturaPROForma_Rap", A::Preview, 0, 0, Around::ProFormaInvoice},
    {204, "Oferta_imienna_rap", A::Preview},
    {205, "FakturaPROForma_Rap", A::Preview, 0, 0, Around::OrderConfirmation},
    {206, "Lista_zamowien_rap", A::Preview, 0, 0, Around::OrderListSum},
    {207, "Specyfikacja_realizacji_rap", A::Preview},
    {208, "Stan_zamowien_dla_asort", A::Preview},
    {209, "Historia_zamowien", A::Preview},
    {210, "RaportKontroliSystemu_Rap", A::PreviewDocument},
};

// Cash-register sales buffers and the goods ranking. The selected-item printout of the
// read-outs compares with 303 a second time, so the lines printout always wins and it is never
// reached; it stays in the table so that it can be registered.
constexpr Route VR[] = {
    {301, "VR_drs_pozycje_Rap1", A::PreviewZero},
    {302, "VR_drs_pozycje_Rap2", A::PreviewDocument},
    {303, "VR_drs_pozycje_Rap3", A::PreviewDocument},
    {303, "VR_drs_pozycje_Rap4", A::PreviewDocument},
    {310, "RankingTowarow_Rap", A::Preview},
};

}  // namespace

std::span<const Route> qdRoutes() {
    return QD;
}
std::span<const Route> qfRoutes() {
    return QF;
}
std::span<const Route> qzRoutes() {
    return QZ;
}
std::span<const Route> vrRoutes() {
    return VR;
}

std::size_t callIndex(Arguments arguments) {
    switch (arguments) {
        case A::Preview:
            return 0;
        case A::PreviewDocument:
        case A::PreviewZero:
            return 1;
        case A::PreviewFlag:
            return 2;
        case A::PreviewFlagsDocument:
            return 3;
        case A::DocumentPreview:
            return 4;
    }
    return 0;
}

}  // namespace qv::framework::detail
