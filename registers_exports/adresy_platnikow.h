#pragma once
// The payers' addresses of a register, read ahead: on a connection beside the report's, a
// thread of its own asks dbo.QF_Func_AdresKontrahenta for each payer and day of the register's
// rows, in the rows' order, while the report prints. (More readers, each taking every n-th
// row, were slower: the statements of one process contend.) The report
// takes each answer when it reaches that row; where nothing can run beside the report's connection,
// nothing is read ahead and the report asks itself.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"

namespace qv::registers {

// The columns the registers read of the function: nazwa_pelna, nip, KOD_POCZTOWY, ULICA_LOKAL,
// MIEJSCOWOSC.
using Adres = std::vector<std::string>;

// The function's statement for a payer on a day.
std::string zapytanieAdresu(std::int32_t platnik, std::int32_t dzien);
// "payer,day", the key of a payer on a day.
std::string kluczAdresu(std::int32_t platnik, std::int32_t dzien);

class AdresyPlatnikow {
  public:
    // pary: a statement giving payer and day in the rows' order. Nothing when no connection can
    // run beside this one.
    static std::unique_ptr<AdresyPlatnikow> start(db::Connection& connection, std::string pary);
    ~AdresyPlatnikow();
    AdresyPlatnikow(const AdresyPlatnikow&) = delete;
    AdresyPlatnikow& operator=(const AdresyPlatnikow&) = delete;

    // Waits for the payer's address on the day. Nothing when the reader ended without it (a
    // failed statement, a pair it was not given): the caller then asks itself. An address
    // without rows is an empty Adres.
    std::optional<Adres> adres(const std::string& klucz);

  private:
    AdresyPlatnikow() = default;
    // Reader nr of readers: asks for the pairs of every readers-th row from its nr-th on.
    void czytaj(std::unique_ptr<db::Connection> connection, std::string pary, std::size_t nr,
                std::size_t readers);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::unordered_map<std::string, Adres> adresy_;
    std::size_t running_ = 0;  // readers still reading
    bool stop_ = false;
    std::vector<std::thread> readers_;
};

}  // namespace qv::registers
