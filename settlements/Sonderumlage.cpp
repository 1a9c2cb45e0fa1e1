#include "settlements/Sonderumlage.h"

#include "accounting/Buchungsroutinen.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>
#include <stdexcept>

namespace domv {

namespace {

// The key's column of a house total or a share: only for an owner-side key.
QString spalte(const char* praefix, int key)
{
    if (key < 50 || key > 99)
        throw std::invalid_argument("Umlageschlüssel außerhalb 50 bis 99");
    return QLatin1String(praefix) + QString::number(key);
}

}

QString Sonderumlage::Schluessel::text() const
{
    return QString::number(nr) + QStringLiteral(" - ") + bez + QStringLiteral(" (") + einheit + QStringLiteral(") ");
}

QList<Sonderumlage::Schluessel> Sonderumlage::schluessel(int onr)
{
    QList<Schluessel> l;
    Query q(m_db, QStringLiteral("select NR, BEZ, EINHEIT from EUSCHLU where ONR=:ONR and NR between 50 and 99 and ART in (1, 3) order by NR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return l;
}

QList<Sonderumlage::Zeile> Sonderumlage::eigentuemer(int onr)
{
    QList<Zeile> l;
    Query q(m_db, QStringLiteral("select e.KNR, e.ELASTJA, e.EIGNR, trim(coalesce(a.ENAME, '')) || ' ' || trim(coalesce(a.EVNAME, '')) "
                                 "from EIGENTUEMER e join EIGADR a on a.EIGNR = e.EIGNR where e.ONR=:ONR order by e.KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next()) {
        const int knr = q.value(0).toInt();
        if (knr % 100 != 0)
            continue; // a former owner takes no part
        Zeile z;
        z.onr = onr;
        z.knr = knr;
        z.enr = (knr - 200000) / 100;
        z.name = q.value(3).toString().trimmed().left(40);
        z.eignr = q.value(2).toInt();
        z.lastJa = q.value(1).toString().trimmed() == QLatin1String("J");
        z.status = z.lastJa ? 60 : 61;
        l.append(z);
    }
    return l;
}

double Sonderumlage::berechnen(int onr, int key, double betrag, double rundung, QList<Zeile>& zeilen)
{
    const double gesamt =
        m_db.scalar(QStringLiteral("select %1 from OBJEKTE where ONR=:ONR").arg(spalte("GA", key)), {{QStringLiteral("ONR"), onr}}).toDouble();
    Query q(m_db, QStringLiteral("select %1 from ANTEILE where ONR=:ONR and KNR=:IKNR").arg(spalte("S", key)));
    for (Zeile& z : zeilen) {
        if (fortschritt && z.enr > 20)
            fortschritt(QStringLiteral("Whg. ") + QString::number(z.enr));
        q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("IKNR"), z.enr * 100 + 200000}});
        q.exec();
        z.teilAnt = q.next() ? q.value(0).toDouble() : 0.0;
        q.close();
        z.gesAnt = gesamt;
        if (gesamt > 0) {
            z.betrag = Money::Round2(betrag * z.teilAnt / gesamt);
            if (rundung > 0)
                z.betrag = Money::RoundUpTo(rundung, z.betrag);
        } else {
            z.betrag = 0.0;
        }
    }
    return gesamt;
}

QString Sonderumlage::statusText(int status, double betrag)
{
    if (status >= 60)
        return QStringLiteral("Nicht sollgestellt");
    if (status == 1)
        return QStringLiteral("Sollgestellt");
    if (status == 2)
        return betrag > 0 ? QStringLiteral("Sollg./Lastschr. erstellt") : QStringLiteral("Sollg./Überw. erstellt");
    return {};
}

QString Sonderumlage::buchungstext(const QString& text, const QString& name)
{
    return QStringLiteral("Sonderuml. ") + text + QStringLiteral(", ") + name;
}

bool Sonderumlage::bereitsSollgestellt(int onr, const QDate& faellig, const QString& text)
{
    const QString anfang = buchungstext(text, {}).trimmed().left(70);
    return m_db
               .scalar(QStringLiteral("select count(*) from BUCHUNG where ONRHABEN=:ONR and KHABEN=60180 and DATUM=:D and TEXT starting with :T"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("D"), faellig}, {QStringLiteral("T"), anfang}})
               .toInt()
        > 0;
}

void Sonderumlage::sollstellen(int onr, const QDate& faellig, const QString& text, double gesamtBetrag, QList<Zeile>& zeilen)
{
    QList<Zeile> neu = zeilen;
    UnitOfWork uow(m_db);
    Buchungsroutinen routinen(m_db, m_vars);
    for (Zeile& z : neu) {
        SonderumlageSollstellung s;
        s.ONR = onr;
        s.KNR = z.knr;
        s.Datum = faellig;
        s.Betrag = z.betrag;
        s.Text = buchungstext(text, z.name);
        s.LastBank = -1;
        s.SEVKNR = TU1_DM::SEVKontoZuEigentuemer(m_db, onr, z.knr, faellig);
        const int bnr = routinen.SonUmlSollBuchen(s);
        if (gesamtBetrag >= 0) {
            z.status = z.status == 60 ? 2 : 1;
        } else {
            const bool auftrag = TVarsRoutines::AuftragAnlegen(onr, z.knr, std::abs(z.betrag), QStringLiteral("Sonderuml. ") + text, bnr, m_db);
            z.status = auftrag ? 2 : 1;
        }
    }
    uow.commit();
    // The lines show the posting only once it is stored.
    zeilen = neu;
}

Sonderumlage::Texte Sonderumlage::texteLesen()
{
    Texte t;
    Query q(m_db, QStringLiteral("select first 1 SONUML_EINL, SONUML_ABSCHL, SONUML_ABSCHL_LEV from STATUS"));
    q.exec();
    if (q.next()) {
        t.einl = q.value(0).toString();
        t.abschl = q.value(1).toString();
        t.abschlLev = q.value(2).toString();
    }
    return t;
}

void Sonderumlage::texteSpeichern(const Texte& t)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update STATUS set SONUML_EINL=:E, SONUML_ABSCHL=:A, SONUML_ABSCHL_LEV=:L"),
                 {{QStringLiteral("E"), t.einl}, {QStringLiteral("A"), t.abschl}, {QStringLiteral("L"), t.abschlLev}});
    uow.commit();
}

std::shared_ptr<report::ReportRows> Sonderumlage::berichtsZeilen(const QList<Zeile>& zeilen, double gesamtBetrag, const QDate& faellig,
                                                                 const Texte& t)
{
    auto r = std::make_shared<report::ReportRows>(QStringList{
        QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("ENR"), QStringLiteral("NAME"), QStringLiteral("GESANT"),
        QStringLiteral("TEILANT"), QStringLiteral("BETRAG"), QStringLiteral("GESBETRAG"), QStringLiteral("STATUS"), QStringLiteral("STATUSTEXT"),
        QStringLiteral("EIGNR"), QStringLiteral("LASTJA"), QStringLiteral("FAELLIG"), QStringLiteral("EINL_TEXT"), QStringLiteral("ABSCHL_TEXT")});
    for (const Zeile& z : zeilen)
        r->append({z.onr, z.knr, z.enr, z.name, z.gesAnt, z.teilAnt, z.betrag, gesamtBetrag, z.status, statusText(z.status, z.betrag), z.eignr,
                   z.lastJa, faellig, t.einl, z.lastJa ? t.abschlLev : t.abschl});
    return r;
}

}
