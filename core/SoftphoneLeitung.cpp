#include "core/SoftphoneLeitung.h"

#include "core/NetzBibliothek.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSoftphone, "domv.telephony.softphone")

namespace domv {

namespace {

constexpr int kVerbindenMs = 2000;
constexpr int kAntwortMs = 4000;

QString ohneKlammern(QString a)
{
    a = a.trimmed();
    const qsizetype auf = a.indexOf(u'<');
    const qsizetype zu = a.indexOf(u'>', auf + 1);
    if (auf >= 0 && zu > auf)
        a = a.mid(auf + 1, zu - auf - 1);
    return a.trimmed();
}

bool gleicheAdresse(const QString& a, const QString& b)
{
    return ohneKlammern(a).compare(ohneKlammern(b), Qt::CaseInsensitive) == 0;
}

QString unerreichbar(int port, const QString& grund)
{
    return QStringLiteral("Das Softphone ist nicht erreichbar (Steuerung über 127.0.0.1:%1): %2\n"
                          "Bitte das Softphone starten; in seiner Konfiguration muss das Modul ctrl_tcp mit "
                          "\"ctrl_tcp_listen 127.0.0.1:%1\" eingetragen sein.")
        .arg(port)
        .arg(grund);
}

} // namespace

SoftphoneLeitung::SoftphoneLeitung() = default;

SoftphoneLeitung::~SoftphoneLeitung()
{
    *m_lebt = false;
}

QByteArray SoftphoneLeitung::netstring(const QByteArray& inhalt)
{
    return QByteArray::number(inhalt.size()) + ':' + inhalt + ',';
}

QList<QByteArray> SoftphoneLeitung::netstringsLesen(QByteArray& puffer)
{
    QList<QByteArray> r;
    for (;;) {
        const qsizetype doppelpunkt = puffer.indexOf(':');
        if (doppelpunkt < 0) {
            // More than the digits of a length without its colon: no netstring.
            if (puffer.size() > 10)
                puffer.clear();
            return r;
        }
        bool ok = false;
        const qsizetype laenge = puffer.left(doppelpunkt).toLongLong(&ok);
        if (!ok || laenge < 0 || doppelpunkt > 10) {
            qCWarning(lcSoftphone) << "control stream out of step; what was read is dropped";
            puffer.clear();
            return r;
        }
        if (puffer.size() < doppelpunkt + 1 + laenge + 1)
            return r; // not complete yet
        if (puffer.at(doppelpunkt + 1 + laenge) != ',') {
            qCWarning(lcSoftphone) << "control stream out of step; what was read is dropped";
            puffer.clear();
            return r;
        }
        r << puffer.mid(doppelpunkt + 1, laenge);
        puffer.remove(0, doppelpunkt + 1 + laenge + 1);
    }
}

QStringList SoftphoneLeitung::kontenAusListe(const QString& liste)
{
    QStringList konten;
    for (QString zeile : liste.split(u'\n')) {
        zeile = zeile.trimmed();
        if (zeile.startsWith(u'>'))
            zeile = zeile.mid(1).trimmed();
        if (!zeile.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive)
            && !zeile.startsWith(QLatin1String("sips:"), Qt::CaseInsensitive))
            continue;
        konten << zeile.section(u' ', 0, 0, QString::SectionSkipEmpty);
    }
    return konten;
}

QString SoftphoneLeitung::nummerAusAdresse(const QString& adresse)
{
    QString a = ohneKlammern(adresse);
    const qsizetype doppelpunkt = a.indexOf(u':');
    if (doppelpunkt > 0) {
        const QString schema = a.left(doppelpunkt).toLower();
        if (schema == u"sip" || schema == u"sips" || schema == u"tel")
            a = a.mid(doppelpunkt + 1);
    }
    const qsizetype at = a.indexOf(u'@');
    if (at >= 0)
        a = a.left(at);
    const qsizetype semikolon = a.indexOf(u';');
    if (semikolon >= 0)
        a = a.left(semikolon);
    return QUrl::fromPercentEncoding(a.toUtf8()).trimmed();
}

bool SoftphoneLeitung::verbinden(QString* fehler)
{
    if (m_verbindung && m_verbindung->zustand() == TcpVerbindung::Zustand::Verbunden)
        return true;
    m_verbindung = netzBibliothek().tcpVerbindung();
    m_puffer.clear();
    m_antworten.clear();
    m_verbindung->setBeiEmpfang([this](const QByteArray& d) { empfangen(d); });
    m_verbindung->verbinden(QStringLiteral("127.0.0.1"), quint16(m_port));
    if (!m_verbindung->warteVerbunden(kVerbindenMs)) {
        m_verbindung.reset();
        if (fehler)
            *fehler = unerreichbar(m_port, QStringLiteral("keine Verbindung"));
        return false;
    }
    return true;
}

std::optional<QString> SoftphoneLeitung::steuern(const QString& kommando, const QString& parameter, QString* fehler)
{
    if (!verbinden(fehler))
        return std::nullopt;
    const QString token = QStringLiteral("domv%1").arg(++m_token);
    QJsonObject b{{QStringLiteral("command"), kommando}, {QStringLiteral("token"), token}};
    if (!parameter.isEmpty())
        b.insert(QStringLiteral("params"), parameter);
    const QByteArray daten = netstring(QJsonDocument(b).toJson(QJsonDocument::Compact));
    if (m_verbindung->schreiben(daten) != daten.size()) {
        if (fehler)
            *fehler = unerreichbar(m_port, QStringLiteral("der Befehl wurde nicht gesendet"));
        m_verbindung.reset();
        return std::nullopt;
    }
    m_verbindung->leeren();
    QElapsedTimer uhr;
    uhr.start();
    while (!m_antworten.contains(token)) {
        const int rest = kAntwortMs - int(uhr.elapsed());
        if (rest <= 0 || !m_verbindung || !m_verbindung->warteGelesen(rest)) {
            if (m_antworten.contains(token))
                break;
            if (fehler)
                *fehler = unerreichbar(m_port, QStringLiteral("keine Antwort auf \"%1\"").arg(kommando));
            m_verbindung.reset();
            return std::nullopt;
        }
    }
    const QJsonObject antwort = m_antworten.take(token);
    const QString text = antwort.value(QStringLiteral("data")).toString().trimmed();
    if (!antwort.value(QStringLiteral("ok")).toBool()) {
        if (fehler)
            *fehler = QStringLiteral("Das Softphone hat \"%1\" abgelehnt: %2").arg(kommando, text);
        return std::nullopt;
    }
    return text;
}

void SoftphoneLeitung::empfangen(const QByteArray& daten)
{
    m_puffer += daten;
    for (const QByteArray& nachricht : netstringsLesen(m_puffer)) {
        QJsonParseError f;
        const QJsonObject o = QJsonDocument::fromJson(nachricht, &f).object();
        if (f.error != QJsonParseError::NoError) {
            qCWarning(lcSoftphone).noquote() << "unreadable control message:" << f.errorString();
            continue;
        }
        if (o.value(QStringLiteral("response")).toBool())
            m_antworten.insert(o.value(QStringLiteral("token")).toString(), o);
        else if (o.value(QStringLiteral("event")).toBool())
            ereignis(o);
    }
}

void SoftphoneLeitung::ereignis(const QJsonObject& e)
{
    if (m_offen < 0 || m_offen >= m_konten.size()
        || !gleicheAdresse(e.value(QStringLiteral("accountaor")).toString(), m_konten[m_offen]))
        return;
    const QString art = e.value(QStringLiteral("type")).toString();
    const QString id = e.value(QStringLiteral("id")).toString();
    Anrufereignis a;
    a.art = Anrufereignis::Anrufzustand;
    // Only the calls that came in are the line's calls: a call dialled out from
    // here never shows as offered, answered or missed.
    if (art == u"CALL_INCOMING") {
        a.anruf = m_naechsterAnruf++;
        m_anrufe.insert(id, a.anruf);
        a.zustand = Anrufereignis::Anbieten;
        a.nummer = nummerAusAdresse(e.value(QStringLiteral("peeruri")).toString());
        melden(a);
    } else if (art == u"CALL_ESTABLISHED" && m_anrufe.contains(id)) {
        a.anruf = m_anrufe.value(id);
        a.zustand = Anrufereignis::Verbunden;
        melden(a);
    } else if (art == u"CALL_CLOSED" && m_anrufe.contains(id)) {
        a.anruf = m_anrufe.take(id);
        a.zustand = Anrufereignis::Getrennt;
        melden(a);
        a.zustand = Anrufereignis::Frei;
        melden(a);
    }
}

void SoftphoneLeitung::melden(const Anrufereignis& e)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        if (m_rueckruf)
            m_rueckruf(e);
        return;
    }
    // Handed on from the event loop: a command waiting for its answer (dialling
    // from a window) never runs the call windows in between.
    std::weak_ptr<bool> lebt = m_lebt;
    QMetaObject::invokeMethod(
        app,
        [this, lebt, e] {
            const std::shared_ptr<bool> l = lebt.lock();
            if (l && *l && m_rueckruf)
                m_rueckruf(e);
        },
        Qt::QueuedConnection);
}

int SoftphoneLeitung::initialisieren(const QString& anwendung, AnrufRueckruf rueckruf, QString* fehler)
{
    Q_UNUSED(anwendung);
    herunterfahren();
    const std::optional<QString> liste = steuern(QStringLiteral("reginfo"), {}, fehler);
    if (!liste) {
        m_verbindung.reset();
        return -1;
    }
    m_konten = kontenAusListe(*liste);
    m_rueckruf = std::move(rueckruf);
    return int(m_konten.size());
}

void SoftphoneLeitung::herunterfahren()
{
    *m_lebt = false;
    m_lebt = std::make_shared<bool>(true);
    m_verbindung.reset();
    m_puffer.clear();
    m_antworten.clear();
    m_konten.clear();
    m_anrufe.clear();
    m_offen = -1;
    m_rueckruf = nullptr;
}

QString SoftphoneLeitung::geraetName(int geraet) const
{
    return geraet >= 0 && geraet < m_konten.size() ? m_konten[geraet] : QString();
}

bool SoftphoneLeitung::oeffnen(int geraet, QString* fehler)
{
    if (geraet < 0 || geraet >= m_konten.size()) {
        if (fehler)
            *fehler = m_konten.isEmpty()
                          ? QStringLiteral("Im Softphone ist kein Konto eingerichtet.")
                          : QStringLiteral("Das Softphone hat kein Konto Nr. %1 (es hat %2).").arg(geraet + 1).arg(m_konten.size());
        return false;
    }
    m_offen = geraet;
    return true;
}

void SoftphoneLeitung::schliessen()
{
    m_offen = -1;
    m_anrufe.clear();
}

bool SoftphoneLeitung::waehlen(int geraet, const QString& nummer, QString* fehler)
{
    if (geraet != m_offen || m_offen < 0) {
        if (fehler)
            *fehler = QStringLiteral("Die Leitung des Softphones ist nicht offen. Bitte in den Einstellungen "
                                     "(TAPI-Telefonie) eine Leitung wählen.");
        return false;
    }
    // The call leaves from the chosen account ("uafind" makes it the current one).
    if (m_konten.size() > 1 && !steuern(QStringLiteral("uafind"), m_konten[m_offen], fehler))
        return false;
    return steuern(QStringLiteral("dial"), nummer, fehler).has_value();
}

bool SoftphoneLeitung::annehmen(quintptr anruf, QString* fehler)
{
    Q_UNUSED(anruf);
    return steuern(QStringLiteral("accept"), {}, fehler).has_value();
}

} // namespace domv
