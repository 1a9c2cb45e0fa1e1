#include "receivables/Lerndatei.h"
#include "core/db/Database.h"

namespace domv {

const QString Lerndatei::kMsgMarkieren = QStringLiteral(
    "Markieren Sie zuerst mit der Maus einen Lerntext im Feld Verwendungszweck Umsatz (mindestens 5 Zeichen).");
const QString Lerndatei::kMsgMindestens = QStringLiteral("Geben Sie bitte als Lerntext mindestens 5 Zeichen ein.");

Lerndatei::Lerndatei(Database& db, QList<LernEintrag>* kopie)
    : m_db(db)
    , m_kopie(kopie)
{
}

QString Lerndatei::lernText(const QString& markiert, const QString& name, bool mitName)
{
    if (!mitName)
        return markiert.left(kLaenge);
    // the search compares the whole name; a cut name would never fit again
    const QString n = name.trimmed().left(kLaenge - 2 - kMindestens);
    return markiert.left(kLaenge - 2 - n.size()) + QStringLiteral("||") + n;
}

void Lerndatei::teilen(const QString& lernText, QString& text, std::optional<QString>& name)
{
    const int pos = lernText.indexOf(QStringLiteral("||"));
    if (pos < 0) {
        text = lernText;
        name.reset();
        return;
    }
    text = lernText.left(pos);
    name = lernText.mid(pos + 2);
}

std::optional<Lerndatei::Eintrag> Lerndatei::suchen(const QString& lernText)
{
    Query q(m_db, QStringLiteral("select NR, ONR, KNR, LERNTEXT, BUCHUNGSTEXT from ONLBLERN where LERNTEXT = :SL"));
    q.bind(QStringLiteral("SL"), lernText);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Eintrag{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString()};
}

Lerndatei::LernErgebnis Lerndatei::lernen(const QString& markiert, const QString& name, bool mitName, int onr, int knr,
                                          const QString& buchungsText)
{
    LernErgebnis r;
    if (markiert.size() < kMindestens)
        return r;
    r.lernText = lernText(markiert, name, mitName);
    const auto alt = suchen(r.lernText);
    if (!alt) {
        r.nr = LernEintragSpeichern(-1, onr, knr, r.lernText, buchungsText);
        r.art = Lernen::Gespeichert;
        return r;
    }
    r.nr = alt->nr;
    if (alt->onr == onr && alt->knr == knr) {
        r.art = Lernen::Unveraendert;
        return r;
    }
    r.art = Lernen::Frage;
    r.frage = QStringLiteral("Der Lerntext \"") + r.lernText + QStringLiteral("\" wurde bereits dem Haus ")
              + QString::number(alt->onr) + QStringLiteral(", Konto ") + QString::number(alt->knr)
              + QStringLiteral(" zugeordnet.\r\rWollen Sie den Lerntext dem Haus ") + QString::number(onr)
              + QStringLiteral(", Konto ") + QString::number(knr) + QStringLiteral(" zuordnen?");
    return r;
}

int Lerndatei::LernEintragSpeichern(int nr, int onr, int knr, const QString& lernText, const QString& buchungsText)
{
    QString alterText;
    const SqlParams werte{{QStringLiteral("ONR"), onr},
                          {QStringLiteral("KNR"), knr},
                          {QStringLiteral("LT"), lernText.left(kLaenge)},
                          {QStringLiteral("BT"), buchungsText.isEmpty() ? QVariant() : QVariant(buchungsText.left(70))}};
    SqlParams p = werte;
    if (nr < 0) {
        nr = int(m_db.genId(QStringLiteral("ONLBLERN_NR_GEN")));
        p.insert(QStringLiteral("NR"), nr);
        m_db.execute(QStringLiteral("insert into ONLBLERN (NR, ONR, KNR, LERNTEXT, BUCHUNGSTEXT) values (:NR, :ONR, :KNR, :LT, :BT)"), p);
    } else {
        alterText = m_db.scalar(QStringLiteral("select LERNTEXT from ONLBLERN where NR = :NR"), {{QStringLiteral("NR"), nr}})
                        .toString()
                        .trimmed();
        p.insert(QStringLiteral("NR"), nr);
        m_db.execute(QStringLiteral("update ONLBLERN set ONR = :ONR, KNR = :KNR, LERNTEXT = :LT, BUCHUNGSTEXT = :BT where NR = :NR"), p);
    }
    if (m_kopie) {
        const LernEintrag e{QString::number(onr), QString::number(knr), lernText.left(kLaenge).trimmed(),
                            buchungsText.left(70).trimmed()};
        bool ersetzt = false;
        if (!alterText.isEmpty())
            for (LernEintrag& k : *m_kopie)
                if (k.lernText == alterText) {
                    k = e;
                    ersetzt = true;
                    break;
                }
        if (!ersetzt)
            m_kopie->append(e);
    }
    return nr;
}

QString Lerndatei::bearbeitenPruefen(int nr, const QString& text)
{
    if (text.size() < kMindestens)
        return kMsgMindestens;
    const int andere = m_db.scalar(QStringLiteral("select count(*) from ONLBLERN where LERNTEXT = :T and NR <> :NR"),
                                   {{QStringLiteral("T"), text}, {QStringLiteral("NR"), nr}})
                           .toInt();
    if (andere > 0)
        return QStringLiteral("Der Lerntext \"") + text + QStringLiteral("\" ist bereits in der Lerndatei vorhanden. ")
               + QStringLiteral("Geben Sie bitte einen neuen Lerntext ein.");
    return {};
}

void Lerndatei::bearbeiten(int nr, const QString& text, const std::optional<QString>& name, const QString& buchungsText)
{
    const QString lt = name ? text.left(kLaenge - 2 - name->size()) + QStringLiteral("||") + *name : text.left(kLaenge);
    m_db.execute(QStringLiteral("update ONLBLERN set LERNTEXT = :LT, BUCHUNGSTEXT = :BT where NR = :NR"),
                 {{QStringLiteral("LT"), lt},
                  {QStringLiteral("BT"), buchungsText.isEmpty() ? QVariant() : QVariant(buchungsText.left(70))},
                  {QStringLiteral("NR"), nr}});
}

void Lerndatei::loeschen(const QList<int>& nummern)
{
    for (auto it = nummern.crbegin(); it != nummern.crend(); ++it)
        m_db.execute(QStringLiteral("delete from ONLBLERN where NR = :NR"), {{QStringLiteral("NR"), *it}});
}

}
