#pragma once

namespace domv {

class Database;

// The posting of a statement line between its bank and a cash account of the house.
class Kassenbuchung {
public:
    explicit Kassenbuchung(Database& db);

private:
    Database& m_db;
};

}
