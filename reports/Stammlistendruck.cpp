#include "reports/Stammlistendruck.h"

namespace domv {

Stammlistendruck::Abfrage Stammlistendruck::abfrage(int modus, int sortierung, int hausNr, int osort, bool alleObjekte, int verwNr)
{
    Abfrage a;
    if (modus == 20) {
        a.sql = QStringLiteral("select * from OBJEKTE where ONR<>0");
        if (!alleObjekte) {
            a.sql += QStringLiteral(" and VERWNR=:VERWNR");
            a.parameter.insert(QStringLiteral("VERWNR"), verwNr);
        }
        static const char* const reihenfolge[4] = {"ONR", "OBEZ", "OSTRASSE", "OPLZORT"};
        if (osort >= 0 && osort <= 3)
            a.sql += QStringLiteral(" order by ") + QString::fromLatin1(reihenfolge[osort]);
        return a;
    }
    const bool eig = eigentuemerliste(modus);
    // The owner's own house and account come first, so that ONR and KNR name
    // them and not the address's columns of the same names.
    a.sql = eig ? QStringLiteral("select EIGENTUEMER.*, EIGADR.* from EIGENTUEMER join EIGADR on EIGADR.EIGNR=EIGENTUEMER.EIGNR")
                : QStringLiteral("select * from BEWOHNER");
    const QString t = eig ? QStringLiteral("EIGENTUEMER.") : QString();
    const QString name = eig ? QStringLiteral("EIGADR.ENAME") : QStringLiteral("BNAME");
    const QString hausKonto = t + QStringLiteral("ONR, ") + t + QStringLiteral("KNR");
    QString order;
    if (hausNr == -1) {
        if (sortierung == 0 || sortierung == 1)
            order = name;
        else if (sortierung == 2)
            order = hausKonto;
        else if (sortierung == 3 && modus == 13)
            order = QStringLiteral("EIGENTUEMER.EIGNR, EIGENTUEMER.KNR");
    } else {
        a.sql += QStringLiteral(" where ") + t + QStringLiteral("ONR=:ONR");
        a.parameter.insert(QStringLiteral("ONR"), hausNr);
        if (sortierung == 0)
            order = name;
        else if (sortierung == 1)
            order = hausKonto;
        else if (sortierung == 2 && modus == 13)
            order = QStringLiteral("EIGENTUEMER.EIGNR, EIGENTUEMER.KNR");
    }
    if (!order.isEmpty())
        a.sql += QStringLiteral(" order by ") + order;
    return a;
}

QString Stammlistendruck::berichtTyp(int modus, bool eigNrSortierung, bool mitBewohner)
{
    switch (modus) {
    case 1: return QStringLiteral("TBBankliprDlg");
    case 2: return QStringLiteral("TBBankAdrDlg");
    case 3: return QStringLiteral("TBVorausDlg");
    case 4: return QStringLiteral("TBBelegung");
    case 5: return QStringLiteral("TBZaehler");
    case 10: return QStringLiteral("TEBankliprDlg");
    case 11: return QStringLiteral("TEBankAdrDlg");
    case 13: return eigNrSortierung ? QStringLiteral("TESortVorausDlg") : QStringLiteral("TEVorausDlg");
    case 14: return mitBewohner ? QStringLiteral("TEBelegung2") : QStringLiteral("TEBelegung");
    case 15: return QStringLiteral("TEZaehler");
    case 20: return QStringLiteral("TObjList");
    default: return {};
    }
}

Berichtsvariablen Stammlistendruck::variablen(int modus, const QString& titel, const QString& geld,
                                              const std::array<QString, 8>& vzBewohner, const std::array<QString, 8>& vzEigentuemer)
{
    Berichtsvariablen v;
    if (modus == 20)
        return v;
    if (modus == 3)
        v.labels.insert(QStringLiteral("Reportlabel1"), QStringLiteral("Alle Beträge in ") + geld);
    if (modus == 1 || modus == 10)
        v.labels.insert(QStringLiteral("Titel"), QStringLiteral("Liste der Bankverbindungen ") + titel);
    else if (modus == 2 || modus == 11)
        v.labels.insert(QStringLiteral("Titel"), QStringLiteral("Liste der Telefon- u. Bankverbindungen ") + titel);
    else if (modus == 3 || modus == 13)
        v.labels.insert(QStringLiteral("Titel"), QStringLiteral("Liste der vereinbarten Zahlungen"));
    if (modus == 2 || modus == 11)
        v.labels.insert(QStringLiteral("Titel2"), titel);
    if (modus == 3 || modus == 13)
        for (int n = 1; n <= 8; ++n)
            v.labels.insert(QStringLiteral("VZN%1").arg(n), modus == 3 ? vzBewohner[size_t(n - 1)] : vzEigentuemer[size_t(n - 1)]);
    return v;
}

}
