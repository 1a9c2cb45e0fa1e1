#include "specialproperty/SEVManuelleSollstellung.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"

#include <cmath>

namespace domv {

const QString SEVManuelleSollstellung::kMsgKeinText = QStringLiteral("Bitte einen Text eingeben.");
const QString SEVManuelleSollstellung::kMsgKeinBetrag = QStringLiteral("Bitte einen Betrag eingeben.");
const QString SEVManuelleSollstellung::kMsgKeinLieferant =
    QStringLiteral("Sie möchten eine Überweisung erzeugen. Bitte einen Lieferanten auswählen.");
const QString SEVManuelleSollstellung::kMsgKeinKonto = QStringLiteral("Bitte eine Konto auswählen.");
const QString SEVManuelleSollstellung::kMsgBankNichtImObjekt =
    QStringLiteral("Das eingestellte SEV-Bankkonto in den Vertragsdaten ist nicht dem Objekt zugeordnet. Bitte korrigieren Sie "
                   "die Angaben in den Vertragsdaten!");
const QString SEVManuelleSollstellung::kMsgKeineVertraege = QStringLiteral("<Für dieses Haus sind keine SE-Verträge angelegt>");
const QString SEVManuelleSollstellung::kFrageLastschrift =
    QStringLiteral("Möchten Sie die Einnahme von dem Eigentümer per Lastschrift einziehen?");

SEVManuelleSollstellung::SEVManuelleSollstellung(Database& db)
    : m_db(db)
{
}

QList<SEVManuelleSollstellung::Vertrag> SEVManuelleSollstellung::VertraegeLaden(int onr)
{
    QList<Vertrag> r;
    Query q(m_db, QStringLiteral("select onr, sevknr, ename, evname, belegnr, sevbanknr from severtrag, eigadr where ONR=:ONR "
                                 "and eigadr.eignr=severtrag.eignr order by sevknr"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        const int sevknr = q.value(QStringLiteral("SEVKNR")).toInt();
        r << Vertrag{sevknr, TVarsRoutines::KNRToStr(sevknr) + u' ' + q.value(QStringLiteral("ENAME")).toString().trimmed() + u' '
                                 + q.value(QStringLiteral("EVNAME")).toString().trimmed()};
    }
    return r;
}

SEVManuelleSollstellung::Vertragsdaten SEVManuelleSollstellung::vertragLesen(int onr, int sevknr)
{
    Vertragsdaten d;
    Query q(m_db, QStringLiteral("select SEVBANKNR, BELEGNR from severtrag where ONR=:ONR and SEVKNR=:SEVKNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("SEVKNR"), sevknr);
    q.exec();
    if (q.next()) {
        d.SEVBANKNR = q.isNull(0) ? -1 : q.value(0).toInt();
        d.BelegNr = q.value(1).toInt() + 1;
    }
    return d;
}

double SEVManuelleSollstellung::Sonderruecklage(int onr, int sevknr)
{
    return Money::Round2(m_db.scalar(QStringLiteral("select sum(betrag) as Betrag from sevmieten where ONR=:ONR and "
                                                    "SEVKNR=:SEVKNR and KNR=52"),
                                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("SEVKNR"), sevknr}})
                             .toDouble());
}

int SEVManuelleSollstellung::Status(int knr, bool ueberweisung, bool sonderruecklage, bool eigentuemerLastschrift)
{
    if (SofortGebucht(knr))
        return 10;
    if (knr < 60) {
        if (ueberweisung)
            return sonderruecklage ? 1 : 0;
        if (sonderruecklage)
            return 3;
        return knr == 53 ? 0 : 2;
    }
    if (knr == 63)
        return 0;
    return eigentuemerLastschrift ? 0 : 2;
}

int SEVManuelleSollstellung::Anlegen(const Posten& p)
{
    const int bnr = int(m_db.genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
    const bool gebucht = p.STATUS == 10;
    m_db.execute(QStringLiteral("insert into sevmieten (BNR, ONR, SEVKNR, KNR, SEVBANKNR, DATUM, BETRAG, BELEGNR, TEXT, JAHRMONAT, "
                                "STATUS, LIEFKNR, MWST, BUCHDATUM) values (:BNR, :ONR, :SEVKNR, :KNR, :SEVBANKNR, :DATUM, :BETRAG, "
                                ":BELEGNR, :TEXT, :JAHRMONAT, :STATUS, :LIEFKNR, :MWST, :BUCHDATUM)"),
                 {{QStringLiteral("BNR"), bnr},
                  {QStringLiteral("ONR"), p.ONR},
                  {QStringLiteral("SEVKNR"), p.SEVKNR},
                  {QStringLiteral("KNR"), p.KNR},
                  {QStringLiteral("SEVBANKNR"), p.SEVBANKNR < 0 ? QVariant() : QVariant(p.SEVBANKNR)},
                  {QStringLiteral("DATUM"), p.DATUM},
                  {QStringLiteral("BETRAG"), Money::Round2(p.BETRAG)},
                  {QStringLiteral("BELEGNR"), p.BELEGNR},
                  {QStringLiteral("TEXT"), p.TEXT.left(70)},
                  {QStringLiteral("JAHRMONAT"), p.DATUM.year() * 100 + p.DATUM.month()},
                  {QStringLiteral("STATUS"), p.STATUS},
                  {QStringLiteral("LIEFKNR"), p.LIEFKNR < 0 ? QVariant() : QVariant(p.LIEFKNR)},
                  {QStringLiteral("MWST"), p.MWST},
                  {QStringLiteral("BUCHDATUM"), gebucht ? QVariant(p.DATUM) : QVariant()}});
    if (p.BELEGNR > 0)
        m_db.execute(QStringLiteral("update severtrag set belegnr=:belegnr where onr=:onr and sevknr=:sevknr"),
                     {{QStringLiteral("belegnr"), p.BELEGNR}, {QStringLiteral("onr"), p.ONR}, {QStringLiteral("sevknr"), p.SEVKNR}});
    return bnr;
}

QString SEVManuelleSollstellung::Frage(int knr, const QString& kontoEintrag)
{
    const QString weitere = QStringLiteral("\r\rMöchten Sie eine weitere Sollstellung erzeugen?");
    if (knr == 52)
        return QStringLiteral("Buchung für Konto \"") + kontoEintrag + QStringLiteral("\" erstellt. Keine Sollstellung erforderlich.")
            + weitere;
    if (knr >= 60 && knr <= 62)
        return QStringLiteral("Buchung für \"") + kontoEintrag + QStringLiteral("\" erstellt. Keine Sollstellung erforderlich.")
            + weitere;
    return QStringLiteral("Manuelle Sollstellung für Konto ") + kontoEintrag + QStringLiteral(" erstellt.") + weitere;
}

QString SEVManuelleSollstellung::SonderruecklageText(double stand, const QString& geldsymbol)
{
    return QStringLiteral("Der Stand des Sonderrücklage-Kontos beträgt ") + formatFloat(QStringLiteral("#,##0.00 "), stand) + geldsymbol
        + QStringLiteral("\r\rBetrag kann nicht aus der Sonderrücklage entnommen werden.");
}

}
