#pragma once
#include <QString>
#include <QVariant>

namespace domv {

class Database;
class Dataset;

// Deleting an account of the chart: the refusals by class, the reserve-position
// and booking tests, the question and the deletion itself.
class Kontenpflege {
public:
    explicit Kontenpflege(Database& db);

    struct Konto {
        int onr = 0;
        int knr = 0;
        QString knrstr;
        QString kbez;
        int klasse = 0;
        QVariant rlpos;
    };
    static Konto ausZeile(const Dataset& konten);

    // Empty when the account may be deleted, else the refusal. Templates have no
    // bookings and reserve positions, so only the class refuses there.
    QString loeschPruefung(const Konto& k, bool stammKto);
    bool hatRuecklagenPosition(const Konto& k);
    int buchungen(const Konto& k);
    static QString loeschFrage(const Konto& k);

    // Deletes the current row and commits; a failure rolls back and passes on.
    void loeschen(Dataset& konten);

private:
    Database& m_db;
};

}
