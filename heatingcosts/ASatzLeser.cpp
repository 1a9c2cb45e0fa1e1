#include "heatingcosts/ASatzLeser.h"

#include "core/db/Database.h"
#include "core/db/Win1252.h"
#include "heatingcosts/ArgeDatei.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace domv {

namespace {

QString u(const char* t)
{
    return QString::fromUtf8(t);
}

// A whole number that fits 64 bits, without blanks.
bool ganzeZahl(const QString& text)
{
    static const QRegularExpression ziffern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!ziffern.match(text).hasMatch())
        return false;
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

bool zahl3(const QString& text, int* wert)
{
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,3}$"));
    if (!ziffern.match(text.trimmed()).hasMatch())
        return false;
    *wert = text.trimmed().toInt();
    return true;
}

const QString kVersion302 = QStringLiteral("03.02");

}

ASatzLeser::ASatzLeser(Database& db)
    : m_db(db)
{
}

bool ASatzLeser::dateinameErlaubt(const QString& pfad, QString* meldung)
{
    if (ArgeDatei::neuStd())
        return true;
    const QString name = QFileInfo(pfad).fileName();
    if (name.toUpper().contains(u("DTTECA")))
        return true;
    if (meldung)
        *meldung = name + u(" ist keine gültige DTTECA Datei. Wählen Sie eine Datei vom Typ ") + u("DTTECA") + u(" aus.");
    return false;
}

QStringList ASatzLeser::zeilen(const QByteArray& inhalt)
{
    QStringList r;
    for (QString z : win1252::decode(inhalt).split(u'\n')) {
        if (z.endsWith(u'\r'))
            z.chop(1);
        if (!z.isEmpty())
            r << z;
    }
    return r;
}

QString ASatzLeser::nutzerNr(int onr, int enr)
{
    return QStringLiteral("%1%2").arg(onr, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'));
}

ASatzLeser::Felder ASatzLeser::felder(const QString& z) const
{
    Felder f;
    if (m_neu) {
        f.kunde = z.mid(6, 10);
        f.ob = z.mid(18, 13);
        f.nutzer = z.mid(31, 20);
        f.haus = z.mid(31, 3);
        f.einheit = z.mid(34, 3);
    } else {
        f.kunde = z.mid(1, 7);
        f.ob = z.mid(8, 13);
        f.nutzer = z.mid(21, 20);
        f.haus = z.mid(21, 3);
        f.einheit = z.mid(24, 3);
        f.art = z.mid(41, 1);
    }
    return f;
}

bool ASatzLeser::einheitBekannt(const QString& haus, const QString& einheit)
{
    int onr = 0;
    int enr = 0;
    if (!zahl3(haus, &onr) || !zahl3(einheit, &enr))
        return false;
    try {
        if (!m_db.scalar(u("select count(*) from OBJEKTE where ONR = :ONR"), {{u("ONR"), onr}}).toInt())
            return false;
        return m_db.scalar(u("select count(*) from WOHNUNG where ONR = :ONR and ENR = :ENR"), {{u("ONR"), onr}, {u("ENR"), enr}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false; // a failed lookup counts as an unknown user number
    }
}

bool ASatzLeser::pruefen(const QStringList& zeilen)
{
    m_neu = ArgeDatei::neuStd();
    m_protokoll = Fehlerprotokoll();
    m_gueltig.clear();
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        const int vorher = m_protokoll.fehlerAnzahl();
        if (z.size() < 128)
            m_protokoll.AddFehler(i, u("Falsche Satzlänge: ") + QString::number(z.size()));
        if (z.left(1) != u("A"))
            m_protokoll.AddFehler(i, u("Falsche Satzart: ") + z.left(1));
        if (m_neu && z.mid(1, 5) != kVersion302)
            m_protokoll.AddFehler(i, u("Ungültige DTA-Version: ") + z.mid(1, 5) + u("; Schnittstellen-Version in Domvira: ") +
                                         kVersion302);
        const Felder f = felder(z);
        if (!ganzeZahl(f.kunde))
            m_protokoll.AddFehler(i, u("Keine gültige Kundennummer: ") + f.kunde);
        if (!ganzeZahl(f.ob))
            m_protokoll.AddFehler(i, u("Kein gültiger Ordnungsbegriff: ") + f.ob);
        if (!einheitBekannt(f.haus, f.einheit))
            m_protokoll.AddFehler(i, u("Keine gültige Nutzernummer: ") + f.nutzer + u("."));
        if (!m_neu && f.art != u("0") && f.art != u("1"))
            m_protokoll.AddFehler(i, u("Falsche Abrechnungsart: ") + f.art);
        m_gueltig << (m_protokoll.fehlerAnzahl() == vorher);
    }
    return m_protokoll.fehlerAnzahl() == 0;
}

int ASatzLeser::gueltigeAnzahl() const
{
    return int(m_gueltig.count(true));
}

QString ASatzLeser::frageGueltige(int anzahl)
{
    return u("Sollen die gültigen A-Sätze (Anzahl: ") + QString::number(anzahl) + u(") trotzdem eingelesen werden?");
}

int ASatzLeser::einlesen(const QStringList& zeilen, const Hinweis& hinweis)
{
    m_neu = ArgeDatei::neuStd();
    if (m_gueltig.size() != zeilen.size())
        pruefen(zeilen);
    m_db.execute(u("delete from TMP_A"));
    int anzahl = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!m_gueltig[i])
            continue;
        const Felder f = felder(zeilen[i]);
        const int onr = f.haus.trimmed().toInt();
        const int enr = f.einheit.trimmed().toInt();
        m_kundenNr = QString::number(f.kunde.toLongLong());
        Query h(m_db, u("select OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR = :ONR"));
        h.bind(u("ONR"), onr);
        h.exec();
        const bool haus = h.next();
        Query w(m_db, u("select EBEZ from WOHNUNG where ONR = :ONR and ENR = :ENR"));
        w.bind(u("ONR"), onr);
        w.bind(u("ENR"), enr);
        w.exec();
        if (!haus || !w.next()) {
            if (hinweis)
                hinweis(u("Für das Objekt : ") + f.haus + u(" Einheit: ") + f.einheit +
                        u(" konnten in DOMVIRA keine Daten gefunden werden.") + u("\r") +
                        u("Die entsprechenden Daten werden nicht übernommen."));
            continue;
        }
        m_db.execute(u("insert into TMP_A (ORDNUNGSBEGRIFF, ONR, OBEZ, OSTRASSE, OPLZORT, EBEZ, ENR, KUNDENNR, ABRECHNUNGSART) "
                       "values (:OB, :ONR, :OBEZ, :OSTRASSE, :OPLZORT, :EBEZ, :ENR, :KUNDENNR, 0)"),
                     {{u("OB"), f.ob},
                      {u("ONR"), onr},
                      {u("OBEZ"), h.value(0).toString().left(27)},
                      {u("OSTRASSE"), h.value(1).toString().left(27)},
                      {u("OPLZORT"), h.value(2).toString().left(27)},
                      {u("EBEZ"), w.value(0).toString().left(27)},
                      {u("ENR"), enr},
                      {u("KUNDENNR"), f.kunde.toLongLong()}});
        ++anzahl;
    }
    return anzahl;
}

bool ASatzLeser::uebernehmen(int anzahl, const Frage& frage, const Schritt& schritt)
{
    struct Zeile {
        QString ob, obez, ostrasse, oplzort, ebez;
        int onr = 0, enr = 0;
        QVariant kunde;
    };
    QList<Zeile> rows;
    {
        Query t(m_db, u("select ORDNUNGSBEGRIFF, ONR, ENR, OBEZ, OSTRASSE, OPLZORT, EBEZ, KUNDENNR from TMP_A order by ONR, ENR"));
        t.exec();
        while (rows.size() < anzahl && t.next())
            rows.append({t.value(0).toString(), t.value(3).toString(), t.value(4).toString(), t.value(5).toString(),
                         t.value(6).toString(), t.value(1).toInt(), t.value(2).toInt(), t.value(7)});
    }
    const auto drei = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')); };
    for (int i = 0; i < rows.size(); ++i) {
        const Zeile& r = rows[i];
        if (schritt)
            schritt(i, int(rows.size()) - 1);
        Query vorhanden(m_db, u("select ONR, ENR from SET_A where ORDNUNGSBEGRIFF = :OB"));
        vorhanden.bind(u("OB"), r.ob);
        vorhanden.exec();
        const bool gefunden = vorhanden.next();
        const int altOnr = gefunden ? vorhanden.value(0).toInt() : 0;
        const int altEnr = gefunden ? vorhanden.value(1).toInt() : 0;
        vorhanden.close();
        m_db.execute(u("delete from SET_A where ONR = :ONR and ENR = :ENR and ORDNUNGSBEGRIFF <> :OB"),
                     {{u("ONR"), r.onr}, {u("ENR"), r.enr}, {u("OB"), r.ob}});
        const SqlParams werte{{u("OB"), r.ob},         {u("ONR"), r.onr},       {u("OBEZ"), r.obez},
                              {u("OSTRASSE"), r.ostrasse}, {u("OPLZORT"), r.oplzort}, {u("EBEZ"), r.ebez},
                              {u("ENR"), r.enr},       {u("KUNDENNR"), r.kunde}, {u("NUTZERNR"), nutzerNr(r.onr, r.enr)}};
        const auto umlage = [&] {
            if (!m_db.scalar(u("select count(*) from UMLAGE where ONR = :ONR"), {{u("ONR"), r.onr}}).toInt())
                m_db.execute(u("insert into UMLAGE (ONR) values (:ONR)"), {{u("ONR"), r.onr}});
        };
        if (gefunden) {
            const Antwort a = frage(u("Ordnungsbegriff : ") + r.ob + u(" für Objekt : ") + drei(r.onr) + u(" Einheit : ") +
                                    drei(r.enr) + u("\r") + u("bereits vorhanden für Objekt : ") + drei(altOnr) +
                                    u(" Einheit : ") + drei(altEnr) + u(".") + u("\r") + u("Ersetzen ?"));
            if (a == Antwort::Abbrechen)
                return false;
            if (a == Antwort::Nein)
                continue;
            umlage();
            m_db.execute(u("update SET_A set ONR = :ONR, OBEZ = :OBEZ, OSTRASSE = :OSTRASSE, OPLZORT = :OPLZORT, EBEZ = :EBEZ, "
                           "ENR = :ENR, KUNDENNR = :KUNDENNR, NUTZERNR = :NUTZERNR, ABRECHNUNGSART = 0 "
                           "where ORDNUNGSBEGRIFF = :OB"),
                         werte);
            continue;
        }
        umlage();
        m_db.execute(u("insert into SET_A (ORDNUNGSBEGRIFF, ONR, OBEZ, OSTRASSE, OPLZORT, EBEZ, ENR, KUNDENNR, NUTZERNR, "
                       "ABRECHNUNGSART) values (:OB, :ONR, :OBEZ, :OSTRASSE, :OPLZORT, :EBEZ, :ENR, :KUNDENNR, :NUTZERNR, 0)"),
                     werte);
    }
    return true;
}

}
