#include "receivables/SEPADateipruefung.h"
#include "core/FormatBibliothek.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <optional>
#include <vector>

static void mitgelieferteSchemata()
{
    Q_INIT_RESOURCE(SEPASchemata);
}

namespace domv::SEPADateipruefung {

namespace {

// An amount of the file in units of 0,00001 (the finest the 2019 schemas
// allow); none when it is no decimal or finer than that.
std::optional<qint64> betrag(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 24)
        return std::nullopt;
    qint64 ganz = 0;
    qint64 teil = 0;
    int stellen = 0;
    bool punkt = false, ziffer = false;
    for (const QChar c : text) {
        if (c == u'.' && !punkt) {
            punkt = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ziffer = true;
        const int d = c.unicode() - u'0';
        if (!punkt) {
            ganz = ganz * 10 + d;
            if (ganz > 9999999999999LL)
                return std::nullopt;
        } else if (stellen < 5) {
            teil = teil * 10 + d;
            ++stellen;
        } else if (d != 0) {
            return std::nullopt;
        }
    }
    if (!ziffer)
        return std::nullopt;
    for (; stellen < 5; ++stellen)
        teil *= 10;
    return ganz * 100000 + teil;
}

QString betragText(qint64 wert)
{
    QString s = QString::number(wert / 100000) + u'.' + QStringLiteral("%1").arg(wert % 100000, 5, 10, QLatin1Char('0'));
    while (s.endsWith(u'0') && s.size() > s.indexOf(u'.') + 3)
        s.chop(1);
    return s;
}

// The elements the rules read, asked of the schema check in one pass over the
// file; the blocks and transactions come as values of their own, in document
// order, so that what follows belongs to them.
enum Feld {
    MsgId, CreDtTm, KopfAnzahl, KopfSumme, Einreicher, Block, BlockId, BlockAnzahl, BlockSumme, Sequenz, BlockGlaeubiger,
    Ueberweisung, Lastschrift, EndToEndId, Betrag, MandatId, MandatDatum, Glaeubiger
};
const QStringList& felder()
{
    static const QStringList f{QStringLiteral("GrpHdr/MsgId"),          QStringLiteral("GrpHdr/CreDtTm"),
                               QStringLiteral("GrpHdr/NbOfTxs"),        QStringLiteral("GrpHdr/CtrlSum"),
                               QStringLiteral("GrpHdr/InitgPty/Nm"),    QStringLiteral("PmtInf"),
                               QStringLiteral("PmtInf/PmtInfId"),       QStringLiteral("PmtInf/NbOfTxs"),
                               QStringLiteral("PmtInf/CtrlSum"),        QStringLiteral("PmtInf/PmtTpInf/SeqTp"),
                               QStringLiteral("PmtInf/CdtrSchmeId"),    QStringLiteral("CdtTrfTxInf"),
                               QStringLiteral("DrctDbtTxInf"),          QStringLiteral("PmtId/EndToEndId"),
                               QStringLiteral("InstdAmt"),              QStringLiteral("MndtRltdInf/MndtId"),
                               QStringLiteral("MndtRltdInf/DtOfSgntr"), QStringLiteral("DrctDbtTx/CdtrSchmeId")};
    return f;
}

class Regeln {
public:
    explicit Regeln(const QString& nachricht)
        : m_lastschrift(nachricht.startsWith(QLatin1String("pain.008")))
        , m_neu(nachricht == u"pain.001.001.09" || nachricht == u"pain.008.001.08")
    {
    }

    QString pruefen(const std::vector<XmlPruefung::Wert>& werte)
    {
        for (const XmlPruefung::Wert& w : werte) {
            wert(Feld(w.pfad), w.text.trimmed());
            if (!m_fehler.isEmpty())
                return m_fehler;
        }
        transaktionEnde();
        blockEnde();
        if (!m_fehler.isEmpty())
            return m_fehler;
        if (m_kopfAnzahl && *m_kopfAnzahl != m_anzahl)
            return QStringLiteral("Im Kopf der Datei stehen %1 Zahlungen (NbOfTxs), sie enthält aber %2.")
                .arg(*m_kopfAnzahl)
                .arg(m_anzahl);
        if (m_kopfSumme && betrag(*m_kopfSumme) != m_summe)
            return QStringLiteral("Im Kopf der Datei steht die Kontrollsumme %1 (CtrlSum), die Zahlungen ergeben aber %2.")
                .arg(*m_kopfSumme, betragText(m_summe));
        return {};
    }

private:
    void fehler(const QString& text)
    {
        if (m_fehler.isEmpty())
            m_fehler = text;
    }
    QString transaktion() const
    {
        return m_tx.e2e.isEmpty() ? QStringLiteral("Nr. %1").arg(m_anzahl + 1) : m_tx.e2e;
    }
    void referenz(const QString& wert, const char* feld)
    {
        if (m_neu && (wert.startsWith(u'/') || wert.endsWith(u'/') || wert.contains(QLatin1String("//"))))
            fehler(QStringLiteral("Die Referenz „%1“ (%2) darf weder mit „/“ beginnen oder enden noch „//“ enthalten.")
                       .arg(wert, QLatin1String(feld)));
    }

    void wert(Feld feld, const QString& text)
    {
        switch (feld) {
        case MsgId: referenz(text, "MsgId"); break;
        case CreDtTm: m_erstellt = QDate::fromString(text.left(10), Qt::ISODate); break;
        case KopfAnzahl: m_kopfAnzahl = text.toLongLong(); break;
        case KopfSumme: m_kopfSumme = text; break;
        case Einreicher: m_einreicher = !text.isEmpty(); break;
        case Block:
            transaktionEnde();
            blockEnde();
            if (m_neu && !m_einreicher)
                fehler(QStringLiteral("Im Kopf der Datei fehlt der Name des Einreichers (InitgPty/Nm)."));
            m_block = {};
            m_block.offen = true;
            break;
        case BlockId:
            m_block.id = text;
            referenz(text, "PmtInfId");
            break;
        case BlockAnzahl: m_block.sollAnzahl = text.toLongLong(); break;
        case BlockSumme: m_block.sollSumme = text; break;
        case Sequenz: m_block.sequenz = text; break;
        case BlockGlaeubiger: m_block.glaeubiger = true; break;
        case Ueberweisung:
        case Lastschrift:
            transaktionEnde();
            m_tx = {};
            m_tx.offen = true;
            break;
        case EndToEndId:
            m_tx.e2e = text;
            referenz(text, "EndToEndId");
            break;
        case Betrag: {
            const std::optional<qint64> b = betrag(text);
            // 0,01 to 999.999.999,99 with two decimals.
            if (!b || *b < 1000 || *b > 99999999999000LL || *b % 1000 != 0)
                fehler(QStringLiteral("Der Betrag %1 der Zahlung „%2“ ist nicht zulässig: erlaubt sind 0,01 bis "
                                      "999.999.999,99 Euro mit höchstens zwei Nachkommastellen.")
                           .arg(text, transaktion()));
            else
                m_tx.betrag = *b;
            break;
        }
        case MandatId: m_tx.mandat = text; break;
        case MandatDatum: m_tx.mandatDatum = QDate::fromString(text, Qt::ISODate); break;
        case Glaeubiger: m_tx.glaeubiger = true; break;
        }
    }

    void transaktionEnde()
    {
        if (!m_tx.offen)
            return;
        m_tx.offen = false;
        if (m_lastschrift) {
            const QString t = transaktion();
            if (!m_tx.mandat || m_tx.mandat->isEmpty())
                fehler(QStringLiteral("Der Lastschrift „%1“ fehlt die Mandatsreferenz (MndtId).").arg(t));
            else if (!m_tx.mandatDatum)
                fehler(QStringLiteral("Der Lastschrift „%1“ fehlt das Datum, an dem das Mandat erteilt wurde (DtOfSgntr).").arg(t));
            else if (m_erstellt.isValid() && m_tx.mandatDatum->isValid() && *m_tx.mandatDatum > m_erstellt)
                fehler(QStringLiteral("Das Mandat der Lastschrift „%1“ ist auf den %2 datiert, nach dem Tag der Datei (%3).")
                           .arg(t, m_tx.mandatDatum->toString(QStringLiteral("dd.MM.yyyy")),
                                m_erstellt.toString(QStringLiteral("dd.MM.yyyy"))));
            else if (!m_tx.glaeubiger && !m_block.glaeubiger)
                fehler(QStringLiteral("Der Lastschrift „%1“ fehlt die Gläubiger-Identifikationsnummer (CdtrSchmeId).").arg(t));
        }
        ++m_anzahl;
        ++m_block.anzahl;
        m_summe += m_tx.betrag;
        m_block.summe += m_tx.betrag;
    }

    void blockEnde()
    {
        if (!m_block.offen)
            return;
        m_block.offen = false;
        if (m_block.sollAnzahl && *m_block.sollAnzahl != m_block.anzahl)
            fehler(QStringLiteral("Im Sammler „%1“ stehen %2 Zahlungen (NbOfTxs), er enthält aber %3.")
                       .arg(m_block.id)
                       .arg(*m_block.sollAnzahl)
                       .arg(m_block.anzahl));
        else if (m_block.sollSumme && betrag(*m_block.sollSumme) != m_block.summe)
            fehler(QStringLiteral("Im Sammler „%1“ steht die Kontrollsumme %2 (CtrlSum), seine Zahlungen ergeben aber %3.")
                       .arg(m_block.id, *m_block.sollSumme, betragText(m_block.summe)));
        else if (m_lastschrift && m_block.sequenz != u"FRST" && m_block.sequenz != u"RCUR" && m_block.sequenz != u"OOFF"
                 && m_block.sequenz != u"FNAL")
            fehler(QStringLiteral("Der Sammler „%1“ nennt keine gültige Folge der Lastschriften (SeqTp „%2“; zulässig sind "
                                  "FRST, RCUR, OOFF und FNAL).")
                       .arg(m_block.id, m_block.sequenz));
    }

    const bool m_lastschrift;
    const bool m_neu;
    QString m_fehler;

    QDate m_erstellt;
    bool m_einreicher = false;
    std::optional<qint64> m_kopfAnzahl;
    std::optional<QString> m_kopfSumme;
    qint64 m_anzahl = 0, m_summe = 0;

    struct {
        bool offen = false;
        QString id, sequenz;
        std::optional<qint64> sollAnzahl;
        std::optional<QString> sollSumme;
        qint64 anzahl = 0, summe = 0;
        bool glaeubiger = false;
    } m_block;

    struct {
        bool offen = false;
        QString e2e;
        qint64 betrag = 0;
        std::optional<QString> mandat;
        std::optional<QDate> mandatDatum;
        bool glaeubiger = false;
    } m_tx;
};

}

QByteArray schema(const QString& nachricht)
{
    static QMutex sperre;
    static QHash<QString, QByteArray> geladen;
    QMutexLocker l(&sperre);
    if (const auto it = geladen.constFind(nachricht); it != geladen.constEnd())
        return *it;
    mitgelieferteSchemata();
    QFile f(QStringLiteral(":/sepaschemata/") + nachricht + QStringLiteral(".xsd"));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    geladen.insert(nachricht, bytes);
    return bytes;
}

namespace {

// The schema's fault, and the values the rules read of a valid file.
struct Pruefung {
    QString fehler;
    std::vector<XmlPruefung::Wert> werte;
};

Pruefung pruefen(const QByteArray& xml, const QString& nachricht, bool mitWerten)
{
    const QByteArray xsd = schema(nachricht);
    if (xsd.isEmpty())
        return {QStringLiteral("Für die Nachricht %1 liegt dem Programm kein Schema bei.").arg(nachricht), {}};
    XmlPruefung p = formatBibliothek().xmlSchemaPruefen(xml, xsd, mitWerten ? felder() : QStringList());
    if (!p.geprueft)
        return {QStringLiteral("Die Datei kann nicht gegen das Schema %1 geprüft werden: %2").arg(nachricht, p.text), {}};
    if (!p.gueltig)
        return {QStringLiteral("Die Datei entspricht nicht dem Schema %1").arg(nachricht)
                    + (p.zeile > 0 ? QStringLiteral(" (Zeile %1)").arg(p.zeile) : QString()) + QStringLiteral(": ") + p.text,
                {}};
    return {{}, std::move(p.werte)};
}

}

QString schemaFehler(const QByteArray& xml, const QString& nachricht)
{
    return pruefen(xml, nachricht, false).fehler;
}

QString ersterFehler(const QByteArray& xml, const QString& nachricht)
{
    const Pruefung p = pruefen(xml, nachricht, true);
    if (!p.fehler.isEmpty())
        return p.fehler;
    const QString f = Regeln(nachricht).pruefen(p.werte);
    return f.isEmpty() ? f : QStringLiteral("Die Datei verletzt die Regeln der Banken für %1: ").arg(nachricht) + f;
}

}
