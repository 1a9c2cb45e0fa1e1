#pragma once

namespace domv {

class Database;

// The booking of a returned direct debit: fee, reversal, payment, new debit positions.
class Ruecklastschrift {
public:
    explicit Ruecklastschrift(Database& db);

private:
    Database& m_db;
};

}
