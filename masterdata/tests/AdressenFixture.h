#pragma once
#include "core/TVars.h"
#include "core/db/Win1252.h"
#include "masterdata/tests/HausFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace domv::test {

// Owner persons, contacts and suppliers beside the houses; the program folder
// (where exports go) a folder of the test's own.
class Adressen : public HausBasis {
protected:
    QTemporaryDir programm;

    void SetUp() override
    {
        HausBasis::SetUp();
        Vars->BasisPfad = programm.path() + u'/';
        Vars->MsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
    }

    // An owner person; its number.
    int eigentuemer(const QString& name, const QString& vorname = {}, const QString& ort = {})
    {
        const int nr = int(db().genId(QStringLiteral("EIGADR_EIGNR_GEN")));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, EPLZORT) values (:N, :NAME, :V, :O)"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("NAME"), name},
                      {QStringLiteral("V"), vorname.isEmpty() ? QVariant() : QVariant(vorname)},
                      {QStringLiteral("O"), ort.isEmpty() ? QVariant() : QVariant(ort)}});
        return nr;
    }
    // An owner holding of a house: account knr (200000 + unit × 100 + n) naming the persons.
    void haltung(int onr, int knr, int eignr, int eignr2 = 0)
    {
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR, EIGNR2) values (:O, :K, :E, :N, :N2)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100},
                      {QStringLiteral("N"), eignr}, {QStringLiteral("N2"), eignr2 ? QVariant(eignr2) : QVariant()}});
    }
    // A contact (liefknr 0) or supplier; its KNR. The database makes a supplier's creditor account.
    int kontakt(const QString& name, int liefknr = 0, const QString& branche = QStringLiteral("Handwerker"),
                const QString& ort = QStringLiteral("Stuttgart"))
    {
        const int knr = int(db().genId(QStringLiteral("LIEFERAN_KNR_GEN")));
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, LIEFKNR, NAME, BRANCHE, ORT) values (:K, :L, :N, :B, :O)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("L"), liefknr ? QVariant(liefknr) : QVariant()},
                      {QStringLiteral("N"), name}, {QStringLiteral("B"), branche}, {QStringLiteral("O"), ort}});
        return knr;
    }
    // A CSV file the program wrote, decoded.
    QString datei(const QString& name)
    {
        QFile f(Vars->BasisPfad + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return win1252::decode(f.readAll());
    }
};

}
