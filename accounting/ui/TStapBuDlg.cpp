#include "accounting/ui/TStapBuDlg.h"
#include "accounting/ui/TStapAuswDlg.h"
#include "core/DisplayFormat.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace {

QPushButton* knopf(QWidget* p, const QString& text, const QString& name, const QString& tip = {})
{
    auto* b = new QPushButton(text, p);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

}

TStapBuDlg::TStapBuDlg(const QList<OffenerPosten>& posten, const std::function<int(int haus)>& belegNrLesen, QWidget* parent)
    : QDialog(parent), m_posten(posten), m_belegNrLesen(belegNrLesen)
{
    setObjectName(QStringLiteral("StapBuDlg"));
    setWindowTitle(QStringLiteral("Stapel buchen"));
    setMinimumSize(770, 558);
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* v = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    m_vorDatum = new QCheckBox(QStringLiteral("Sollstellungen nach dem"), this);
    m_vorDatum->setObjectName(QStringLiteral("VorDatumCheckBox"));
    m_datum = new QLineEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setInputMask(QStringLiteral("90.90.0000;_"));
    m_datum->setFixedWidth(90);
    IniFile ini(TVars::DomvIniFileName());
    m_vorDatum->setChecked(ini.readBool(QStringLiteral("StapBuDlg"), QStringLiteral("VorDatum"), false));
    m_datum->setText(ini.readString(QStringLiteral("StapBuDlg"), QStringLiteral("Datum"),
                                    QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    oben->addWidget(m_vorDatum);
    oben->addWidget(m_datum);
    oben->addSpacing(20);
    m_alleKonten = new QRadioButton(QStringLiteral("Al&le Konten"), this);
    m_alleKonten->setObjectName(QStringLiteral("AlleKontenRButton"));
    m_einKonto = new QRadioButton(QStringLiteral("&Ein Konto"), this);
    m_einKonto->setObjectName(QStringLiteral("EinKontoRButton"));
    m_alleKonten->setChecked(true);
    auto* kontoK = knopf(this, QStringLiteral("&K"), QStringLiteral("KontoKBtn"), QStringLiteral("Ein bestimmtes Konto auswählen"));
    oben->addWidget(m_alleKonten);
    oben->addWidget(m_einKonto);
    oben->addWidget(kontoK);
    oben->addStretch(1);
    connect(m_alleKonten, &QRadioButton::clicked, this, [this] { ListenFuellen(); });
    connect(m_einKonto, &QRadioButton::clicked, this, [this] {
        KontoWaehlen();
        ListenFuellen();
    });
    connect(kontoK, &QPushButton::clicked, this, [this] {
        if (!KontoWaehlen())
            return;
        m_einKonto->setChecked(true);
        ListenFuellen();
    });
    v->addLayout(oben);

    auto* kopf = new QLabel(QStringLiteral("Haus\tKonto\tDatum\tText\tBetrag"), this);
    v->addWidget(kopf);
    m_src = new QListWidget(this);
    m_src->setObjectName(QStringLiteral("SrcList"));
    m_src->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_src->setFont(fest);
    v->addWidget(m_src, 1);
    v->addWidget(new QLabel(QStringLiteral("(Stapel oben wird nicht gebucht)"), this));

    auto* mitte = new QHBoxLayout;
    m_hinein = knopf(this, QStringLiteral("Markierte"), QStringLiteral("HineinBtn"), QStringLiteral("Markierte Einträge in die Druckliste"));
    m_alleHinein = knopf(this, QStringLiteral("Alle"), QStringLiteral("AlleHineinBtn"), QStringLiteral("Alle Einträge in die Druckliste"));
    m_heraus = knopf(this, QStringLiteral("Markierte"), QStringLiteral("HerausBtn"),
                     QStringLiteral("Markierte Einträge aus der Druckliste entfernen"));
    m_alleHeraus = knopf(this, QStringLiteral("Alle"), QStringLiteral("AlleHerausBtn"),
                         QStringLiteral("Alle Einträge aus der Druckliste entfernen"));
    for (QPushButton* b : {m_hinein, m_alleHinein, m_heraus, m_alleHeraus})
        mitte->addWidget(b);
    mitte->addStretch(1);
    m_belegPanel = new QWidget(this);
    auto* bp = new QHBoxLayout(m_belegPanel);
    bp->setContentsMargins(0, 0, 0, 0);
    m_belegNr = new QLineEdit(m_belegPanel);
    m_belegNr->setObjectName(QStringLiteral("BelNrEdit"));
    m_belegNr->setFixedWidth(70);
    bp->addWidget(new QLabel(QStringLiteral("Bel.-Nr.:"), m_belegPanel));
    bp->addWidget(m_belegNr);
    mitte->addWidget(m_belegPanel);
    v->addLayout(mitte);

    m_dst = new QLabel(this);
    m_dst->setObjectName(QStringLiteral("DstLabel"));
    m_dst->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128); color: white; padding: 2px;"));
    v->addWidget(m_dst);
    m_rund = new QListWidget(this);
    m_rund->setObjectName(QStringLiteral("RundList"));
    m_rund->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rund->setFont(fest);
    v->addWidget(m_rund, 2);

    auto* summen = new QGridLayout;
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SummeLabel"));
    m_stand = new QLabel(this);
    m_stand->setObjectName(QStringLiteral("Label5"));
    m_neu = new QLabel(this);
    m_neu->setObjectName(QStringLiteral("NeuLabel"));
    summen->addWidget(new QLabel(QStringLiteral("Summe Stapel:"), this), 0, 0);
    summen->addWidget(m_summe, 0, 1);
    summen->addWidget(new QLabel(QStringLiteral("Aktueller Kontostand:"), this), 1, 0);
    summen->addWidget(m_stand, 1, 1);
    summen->addWidget(new QLabel(QStringLiteral("Neuer Kontostand nach Stapelbuchung:"), this), 2, 0);
    summen->addWidget(m_neu, 2, 1);
    summen->setColumnStretch(2, 1);
    v->addLayout(summen);

    auto* unten = new QHBoxLayout;
    auto* buchen = knopf(this, QStringLiteral("&Stapel buchen"), QStringLiteral("OKBtn"));
    auto* loeschen = knopf(this, QStringLiteral("Stapel &löschen"), QStringLiteral("LoeschenBtn"));
    auto* abbruch = knopf(this, QStringLiteral("&Abbruch"), QStringLiteral("CancelBtn"));
    auto* druck = knopf(this, QStringLiteral("&Drucken"), QStringLiteral("DruckenBtn"));
    unten->addWidget(druck);
    unten->addStretch(1);
    connect(druck, &QPushButton::clicked, this, [this] { drucken(); });
    for (QPushButton* b : {buchen, loeschen, abbruch})
        unten->addWidget(b);
    v->addLayout(unten);

    connect(buchen, &QPushButton::clicked, this, &TStapBuDlg::accept);
    connect(loeschen, &QPushButton::clicked, this, [this] { stapelLoeschen(); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hinein, &QPushButton::clicked, this, [this] { markierteHinein(); });
    connect(m_alleHinein, &QPushButton::clicked, this, [this] { alleHinein(); });
    connect(m_heraus, &QPushButton::clicked, this, [this] { markierteHeraus(); });
    connect(m_alleHeraus, &QPushButton::clicked, this, [this] { alleHeraus(); });
    connect(m_vorDatum, &QCheckBox::toggled, this, [this] { ListenFuellen(); });
    connect(m_datum, &QLineEdit::editingFinished, this, [this] {
        if (m_vorDatum->isChecked())
            ListenFuellen();
    });
    connect(this, &QDialog::finished, this, [this] {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeBool(QStringLiteral("StapBuDlg"), QStringLiteral("VorDatum"), m_vorDatum->isChecked());
        ini.writeString(QStringLiteral("StapBuDlg"), QStringLiteral("Datum"), m_datum->text());
    });
    ListenFuellen();
}

void TStapBuDlg::setBank(const QString& bankText, const QString& standText, double kontostand)
{
    m_dst->setText(QStringLiteral("Diesen Stapel buchen auf ") + bankText);
    m_stand->setText(standText);
    m_kontostand = kontostand;
    summeAnzeigen();
}

QString TStapBuDlg::zeile(const OffenerPosten& p)
{
    const double betrag = p.ISDEBITOR == 2 ? -p.OPBETRAG : p.OPBETRAG;
    const QString haus = p.ONR > 0 ? QString::number(p.ONR).rightJustified(3, u'0') : QString();
    return haus + u'\t' + p.KNRSTR.left(8).rightJustified(8, u' ') + u'\t'
           + p.DATUM.toString(QStringLiteral("dd.MM.yyyy")) + u'\t' + p.TEXT.trimmed().left(50) + u'\t'
           + formatFloat(QStringLiteral(",0.00"), betrag).rightJustified(15, u' ') + u' '
           + QString::number(p.BNR).rightJustified(100, u' ');
}

void TStapBuDlg::ListenFuellen()
{
    QDate ab;
    if (m_vorDatum->isChecked()) {
        ab = QDate::fromString(m_datum->text(), QStringLiteral("dd.MM.yyyy"));
        if (!ab.isValid()) {
            MsgDlg(QStringLiteral("Geben Sie bitte ein gültiges Datum ein."), MsgKind::Information);
            m_datum->setFocus();
            return;
        }
    }
    m_src->clear();
    m_rund->clear();
    m_stapelHaus = m_posten.isEmpty() ? -1 : m_posten.first().ONR;
    for (const OffenerPosten& p : m_posten) {
        if (p.ONR != m_stapelHaus)
            m_mehrereHaeuser = true;
        const bool fremd = m_einKonto->isChecked() && (p.ONR != m_wahlHaus || p.KNR != m_wahlKonto);
        (fremd || (ab.isValid() && p.DATUM < ab) ? m_src : m_rund)->addItem(zeile(p));
    }
    m_belegPanel->setVisible(!m_mehrereHaeuser);
    if (!m_mehrereHaeuser && m_belegNrLesen && m_stapelHaus > 0)
        m_belegNr->setText(QString::number(m_belegNrLesen(m_stapelHaus)));
    knoepfe();
    summeAnzeigen();
}

void TStapBuDlg::knoepfe()
{
    m_hinein->setEnabled(m_src->count() > 0);
    m_alleHinein->setEnabled(m_src->count() > 0);
    m_heraus->setEnabled(m_rund->count() > 0);
    m_alleHeraus->setEnabled(m_rund->count() > 0);
    summeAnzeigen();
}

namespace {
void markierteVerschieben(QListWidget* von, QListWidget* nach)
{
    for (int i = von->count() - 1; i >= 0; --i)
        if (von->item(i)->isSelected())
            nach->addItem(von->takeItem(i));
    von->setFocus();
}
void alleVerschieben(QListWidget* von, QListWidget* nach)
{
    while (von->count() > 0)
        nach->addItem(von->takeItem(0));
    von->setFocus();
}
}

void TStapBuDlg::markierteHinein()
{
    markierteVerschieben(m_src, m_rund);
    knoepfe();
}

void TStapBuDlg::markierteHeraus()
{
    markierteVerschieben(m_rund, m_src);
    knoepfe();
}

void TStapBuDlg::alleHinein()
{
    alleVerschieben(m_src, m_rund);
    knoepfe();
}

void TStapBuDlg::alleHeraus()
{
    alleVerschieben(m_rund, m_src);
    knoepfe();
}

bool TStapBuDlg::ImStapel(int bnr) const
{
    for (int i = 0; i < m_src->count(); ++i)
        if (m_src->item(i)->text().right(10).trimmed().toInt() == bnr)
            return false;
    return true;
}

int TStapBuDlg::anzahlImStapel() const
{
    return m_rund->count();
}

int TStapBuDlg::belegNr() const
{
    return m_belegPanel->isVisible() || !m_mehrereHaeuser ? qRound(m_belegNr->text().toDouble()) : -1;
}

void TStapBuDlg::summeAnzeigen()
{
    double s = 0.0;
    for (int i = 0; i < m_rund->count(); ++i) {
        // the amount column: 15 characters before the blank and the number
        const QString t = m_rund->item(i)->text();
        QString betrag = t.mid(t.size() - 101 - 15, 15).trimmed();
        betrag.remove(Land == 3 ? u'\'' : u'.');
        betrag.replace(u',', u'.');
        s += betrag.toDouble();
    }
    m_summe->setText(formatFloat(QStringLiteral("#,##0.00 "), s) + geld());
    m_neu->setText(formatFloat(QStringLiteral("#,##0.00 "), m_kontostand + s) + geld());
}

void TStapBuDlg::accept()
{
    if (m_rund->count() == 0) {
        MsgDlg(QStringLiteral("Der Buchungsstapel ist leer. Bitte Einträge einfügen."), MsgKind::Information);
        return;
    }
    QDialog::accept();
}

bool TStapBuDlg::KontoWaehlen()
{
    // One line per house and account, in list order.
    QStringList zeilen;
    QList<std::pair<int, int>> konten;
    for (const OffenerPosten& p : m_posten) {
        if (p.ONR <= 0)
            continue;
        const QString nr = p.KNRSTR.section(u' ', 0, 0);
        const QString text = QString::number(p.ONR).rightJustified(3, u'0') + u'\t' + nr.left(8).rightJustified(8, u' ')
                             + u'\t' + p.KNRSTR.section(u' ', 1).trimmed();
        if (zeilen.contains(text))
            continue;
        zeilen << text;
        konten.push_back({p.ONR, p.KNR});
    }
    int wahl = -1;
    if (kontoAuswahl) {
        wahl = kontoAuswahl(zeilen);
    } else {
        TStapAuswDlg d(zeilen, this);
        if (d.exec() == QDialog::Accepted)
            wahl = d.gewaehlt();
    }
    if (wahl < 0 || wahl >= konten.size())
        return false;
    m_wahlHaus = konten[wahl].first;
    m_wahlKonto = konten[wahl].second;
    return true;
}

void TStapBuDlg::drucken()
{
    if (m_rund->count() == 0) {
        MsgDlg(QStringLiteral("Der Buchungsstapel ist leer. Bitte Einträge einfügen."), MsgKind::Information);
        return;
    }
    report::Berichtstexte.BerichtTitel = QStringLiteral("Buchungsstapel");
    report::Berichtstexte.BerichtHaus =
        m_dst->text() + QStringLiteral(" am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    report::Berichtstexte.BerichtZeitraum.clear();
    report::Berichtstexte.BerichtErg1 = m_summe->text();
    report::Berichtstexte.BerichtErg2 = m_stand->text();
    report::Berichtstexte.BerichtErg3 = m_neu->text();
    // One row per batch line, in batch order.
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("HAUS"), QStringLiteral("KONTO"), QStringLiteral("DATUM"), QStringLiteral("TEXT"), QStringLiteral("BETRAG")});
    for (int i = 0; i < m_rund->count(); ++i) {
        const QStringList teile = m_rund->item(i)->text().split(u'\t');
        if (teile.size() < 5)
            continue;
        zeilen->append({teile[0], teile[1].trimmed(), teile[2], teile[3], teile[4].left(15).trimmed()});
    }
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("STAPEL"), zeilen.get()); };
    if (berichtDrucken) {
        berichtDrucken(QStringLiteral("TStapBuDlg"), binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(QStringLiteral("TStapBuDlg"), binder);
    QRDPrWasDlg->exec();
}

void TStapBuDlg::stapelLoeschen()
{
    if (m_rund->count() == 0) {
        MsgDlg(QStringLiteral("Der Buchungsstapel ist leer. Bitte Einträge einfügen."), MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Wollen Sie den Stapel wirklich löschen?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    done(mrYes);
}

}
