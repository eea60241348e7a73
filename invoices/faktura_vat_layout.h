#pragma once
// The printed layout of the VAT invoice (and of the bill printed from it): A4 portrait, the
// copy caption `D0` at the top right of every page (page header NAGLOWEKSTRONY, in the margin
// just above the body), the company header with its logo, the document data, the seller, buyer and
// payer frames, the position table, the VAT summary, the advance tables, the closing sections and
// the page footer. Band and control names are the ones the printout and its layout adaptations use.
//
// The position table's columns, left to right, each with its heading, row cell and the rules
// at its left edge (heading band / row band / continuation band):
//   Lp.                       STRING24           LP           BOX1:4   / LINE2:1 / LINEK2:1
//   name                      STRING26           TOWAR        LINE3:21 / LINE2:4 / LINEK2:4
//   symbol                    STRING27, 28       SYMBOLPKWIU  LINE3:19 / LINE2:3 / LINEK2:3
//   quantity                  STRING29           ILOSC        LINE3:18 / LINE2:2 / LINEK2:2
//   unit                      STRING30           JEDN         LINE3:20 / LINE3:10 / LINEK2:6
//   undiscounted price        STRING31, 32       CENANETTOBR  LINE3:16 / LINE3:17 / LINEK3:17
//   discount (%)              STRING33, 34, 44   NARZUT       LINE3:14 / LINE3:15 / LINEK3:15
//   unit price                STRING35, 36       CENANETTO    LINE3:12 / LINE3:23 / LINEK3:13
//   net value                 STRING37, 38       NETTO        LINE3:13 / LINE3:24 / LINEK3:12
//   VAT rate                  STRING40, 198      VATSTAWKA    LINE3:5  / LINE3:4  / LINEK3:4
//   VAT amount                STRING39, 41       VATKWOTA     LINE3:7  / LINE3:3  / LINEK3:3
//   gross value               STRING42, 43       BRUTTO       LINE3:2  / LINE3    / LINEK3
// and the right edge: the heading frame BOX1:4 / LINE3:11 / LINEK3:11. The net value column
// starts at 5156, where the advance summaries move the heading frames.
//
// Controls whose names the printout sets and which are named here: the index caption under
// the name heading `STRINGINDEKS`; "RAZEM" `STRING45`, "OGÓŁEM" `STRING47`; the signature
// captions "fakturę wystawił" `STRING50`, "podpis osoby upoważnionej" `STRING51`, "do odbioru
// faktury VAT" `STRING52`, "data odbioru" `STRING53` (rules `LINE37` issuer, `LINE38` receiver,
// `LINE39` date); the currency of the goods total `WALUTA_SUMA`, of the payment lines
// `WALUTA_ZALICZKI`; the buyer's NIP caption `STRING126` also takes "Regon:", the payer's
// `STRINGPLATNIKNIP`.

#include "platform/runtime/report/layout.h"

namespace qv::invoices {

const report::Layout& fakturaVatLayout();

}  // namespace qv::invoices
