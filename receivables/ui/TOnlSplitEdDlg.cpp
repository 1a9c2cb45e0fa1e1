#include "receivables/ui/TOnlSplitEdDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "receivables/Splitzeilenregeln.h"
#include "receivables/Zahlungsartenregeln.h"
#include "receivables/Zahlungseingang.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

QString zahl(double v)
{
    return formatFloat(QStringLiteral(",0.00"), v);
}

double lesen(const QLineEdit* e)
{
    return Zahlungsartenregeln::BetragLesen(e->text()).value_or(0.0);
}

QLineEdit* infoFeld(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

int kontoNummer(const QString& text)
{
    QString ziffern;
    for (QChar c : text.trimmed()) {
        if (c.isDigit())
            ziffern += c;
        else if (!ziffern.isEmpty())
            break;
    }
    return ziffern.toInt();
}

}

TOnlSplitEdDlg::TOnlSplitEdDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("OnlSplitEdDlg"));
    setWindowTitle(QStringLiteral("Splitbuchung bearbeiten"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                                 QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch(1);
    lay->addLayout(bar);

    auto* info = new QGroupBox(QStringLiteral("Info"), this);
    auto* ig = new QGridLayout(info);
    m_gesamt = infoFeld(info, QStringLiteral("NumberEditGesamt"));
    m_bisher = infoFeld(info, QStringLiteral("NumberEditSumSplit"));
    m_verbleiben = infoFeld(info, QStringLiteral("NumberEditVerbleiben"));
    ig->addWidget(new QLabel(QStringLiteral("Gesamtbetrag:"), info), 0, 0);
    ig->addWidget(m_gesamt, 0, 1);
    ig->addWidget(new QLabel(QStringLiteral("Bisher eingegeben:"), info), 1, 0);
    ig->addWidget(m_bisher, 1, 1);
    ig->addWidget(new QLabel(QStringLiteral("Verbleiben:"), info), 2, 0);
    ig->addWidget(m_verbleiben, 2, 1);
    lay->addWidget(info);

    auto* g = new QGridLayout;
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausListCBox"));
    g->addWidget(new QLabel(QStringLiteral("Haus:"), this), 0, 0);
    g->addWidget(m_haus, 0, 1, 1, 3);
    m_konto = new QLineEdit(this);
    m_konto->setObjectName(QStringLiteral("KtoMaskEdit"));
    m_konto->setReadOnly(true);
    m_konto->setMaximumWidth(110);
    m_kontoWahl = new QPushButton(QStringLiteral("&K"), this);
    m_kontoWahl->setObjectName(QStringLiteral("KtoAusBitBtn"));
    m_kontoWahl->setToolTip(QStringLiteral("Konto auswählen"));
    m_kontoWahl->setFixedWidth(28);
    m_kontoName = new QLabel(this);
    m_kontoName->setObjectName(QStringLiteral("KBezLabel"));
    g->addWidget(new QLabel(QStringLiteral("Konto:"), this), 1, 0);
    g->addWidget(m_konto, 1, 1);
    g->addWidget(m_kontoWahl, 1, 2);
    g->addWidget(m_kontoName, 1, 3);
    m_text = new QComboBox(this);
    m_text->setObjectName(QStringLiteral("BTextCBox"));
    m_text->setEditable(true);
    g->addWidget(new QLabel(QStringLiteral("Text:"), this), 2, 0);
    g->addWidget(m_text, 2, 1, 1, 3);
    m_betrag = new QLineEdit(this);
    m_betrag->setObjectName(QStringLiteral("BetragNumberEdit"));
    m_betrag->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), 3, 0);
    g->addWidget(m_betrag, 3, 1);
    auto* mw = new QHBoxLayout;
    mw->addWidget(new QLabel(QStringLiteral("Mwst."), this));
    m_mwst = new QComboBox(this);
    m_mwst->setObjectName(QStringLiteral("BMwstCBox"));
    mw->addWidget(m_mwst);
    mw->addWidget(new QLabel(QStringLiteral("%"), this));
    m_mwstBetrag = new QLabel(this);
    m_mwstBetrag->setObjectName(QStringLiteral("MwstBetragLabel"));
    mw->addWidget(m_mwstBetrag, 1);
    g->addLayout(mw, 3, 2, 1, 2);
    m_belegLabel = new QLabel(QStringLiteral("Bel.-Nr.:"), this);
    m_belegLabel->setObjectName(QStringLiteral("Label8"));
    m_beleg = new QLineEdit(this);
    m_beleg->setObjectName(QStringLiteral("BelNrEdit"));
    m_beleg->setMaximumWidth(90);
    m_upDown = new QWidget(this);
    m_upDown->setObjectName(QStringLiteral("UpDown2"));
    auto* ud = new QVBoxLayout(m_upDown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    auto* auf = new QToolButton(m_upDown);
    auf->setArrowType(Qt::UpArrow);
    auf->setFixedSize(16, 11);
    auto* ab = new QToolButton(m_upDown);
    ab->setArrowType(Qt::DownArrow);
    ab->setFixedSize(16, 11);
    ud->addWidget(auf);
    ud->addWidget(ab);
    auto* bh = new QHBoxLayout;
    bh->setSpacing(0);
    bh->addWidget(m_beleg);
    bh->addWidget(m_upDown);
    bh->addStretch(1);
    g->addWidget(m_belegLabel, 4, 0);
    g->addLayout(bh, 4, 1);
    m_wdatumLabel = new QLabel(QStringLiteral("W-Datum:"), this);
    m_wdatum = new QDateEdit(this);
    m_wdatum->setObjectName(QStringLiteral("cxDateEditWDatum"));
    m_wdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_wdatum->setCalendarPopup(true);
    g->addWidget(m_wdatumLabel, 5, 0);
    g->addWidget(m_wdatum, 5, 1);
    g->setColumnStretch(3, 1);
    lay->addLayout(g);
    lay->addStretch(1);

    connect(ok, &QPushButton::clicked, this, &TOnlSplitEdDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_haus, &QComboBox::currentIndexChanged, this, &TOnlSplitEdDlg::HausListCBoxChange);
    connect(m_betrag, &QLineEdit::editingFinished, this, &TOnlSplitEdDlg::BetragExit);
    connect(auf, &QToolButton::clicked, this, [this] { UpDownClick(1); });
    connect(ab, &QToolButton::clicked, this, [this] { UpDownClick(-1); });
    connect(m_kontoWahl, &QPushButton::clicked, this, &TOnlSplitEdDlg::KtoAusBitBtnClick);
    setFixedSize(520, 380);
}

void TOnlSplitEdDlg::setzen(const Splitzeile& z)
{
    m_bereit = false;
    m_neu = z.Neu;
    m_auswahlart = z.Auswahlart;
    m_gegenkonto = z.Gegenkonto;
    m_hausGeoeffnet = z.Haus;
    m_buchungsHaus = z.HausEintrag;
    m_belegLabel->setVisible(!BelegVerborgen);
    m_beleg->setVisible(!BelegVerborgen);
    m_upDown->setVisible(!BelegVerborgen);

    m_haus->clear();
    int haus = z.Haus;
    if (DM_2) {
        EntryList liste;
        const int i = DM_2->FillHausCombo(z.BankNr, haus, liste, nullptr);
        for (const ListEntry& e : liste)
            m_haus->addItem(e.Text, e.Key);
        m_haus->setCurrentIndex(i);
    }
    if (m_haus->findData(z.Haus) < 0 && z.Haus > 0)
        m_haus->addItem(QStringLiteral("%1").arg(z.Haus, 3, 10, QLatin1Char('0')), z.Haus);
    m_haus->setCurrentIndex(m_haus->findData(z.Haus));
    m_haus->setEnabled(z.Auswahlart != 10);

    m_konto->setText(z.KontoText);
    m_knr = kontoNummer(z.KontoText);
    m_kontoName->setText(z.Name);
    m_text->clear();
    m_text->addItems(z.Texte);
    m_text->setCurrentText(z.Text);
    m_mwst->clear();
    m_mwst->addItems(z.MwstListe);
    m_mwst->setCurrentText(z.MwstText);
    m_betrag->setText(zahl(z.Betrag));
    m_beleg->setText(z.BelegNr);
    m_wdatum->setDate(z.WertDatum.isValid() ? z.WertDatum : QDate::currentDate());
    m_gesamt->setText(zahl(z.Gesamt));
    m_bisher->setText(zahl(z.Bisher));
    m_verbleiben->setText(zahl(z.Verbleiben));
    m_summeVorher = z.Bisher;
    m_betragVorher = z.Betrag;
    setWindowTitle(z.Neu ? QStringLiteral("Neue Splitbuchung") : QStringLiteral("Splitbuchung bearbeiten"));
    m_betrag->setFocus();
    m_bereit = true;
}

void TOnlSplitEdDlg::lesen(Splitzeile& z) const
{
    z.HausItem = m_haus->currentText();
    z.Haus = m_haus->currentData().toInt();
    z.KontoText = m_konto->text();
    z.Name = m_kontoName->text();
    z.BelegNr = m_beleg->text().trimmed();
    z.Text = m_text->currentText();
    z.MwstText = m_mwst->currentText();
    z.Betrag = ::domv::lesen(m_betrag);
    z.WertDatum = m_wdatum->date();
}

void TOnlSplitEdDlg::HausListCBoxChange()
{
    if (!m_bereit)
        return;
    m_konto->clear();
    m_knr = 0;
    m_kontoName->setText(QStringLiteral("Bitte ein Konto auswählen."));
}

void TOnlSplitEdDlg::BetragExit()
{
    const auto b = Zahlungsartenregeln::BetragLesen(m_betrag->text());
    if (!b) {
        MsgDlg(QStringLiteral("Der eingegebene Zahlenwert ist ungültig. Bitte Eingabe berichtigen"), MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    m_betrag->setText(zahl(*b));
    const double bisher = Splitzeilenregeln::Bisher(m_neu, *b, m_summeVorher, m_betragVorher);
    m_bisher->setText(zahl(bisher));
    m_verbleiben->setText(zahl(::domv::lesen(m_gesamt) - bisher));
}

void TOnlSplitEdDlg::UpDownClick(int delta)
{
    const int n = Zahlungseingang::NummerLesen(m_beleg->text()).value_or(0);
    m_beleg->setText(QString::number(Zahlungseingang::Schritt(n, delta)));
}

void TOnlSplitEdDlg::KtoAusBitBtnClick()
{
    const int haus = m_haus->currentData().toInt();
    QVariantMap f{{QStringLiteral("Auswahlart"), m_auswahlart},
                  {QStringLiteral("AktONR"), haus},
                  {QStringLiteral("AktKNR"), m_knr > 0 ? m_knr : -1},
                  {QStringLiteral("ObjektFest"), true},
                  {QStringLiteral("Seite"), TVars::GetObjektArt(haus, m_db)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Konto auswählen")))
        return;
    if (f.value(QStringLiteral("RLPos"), -1).toInt() >= 0) {
        MsgDlg(Splitzeilenregeln::kRuecklagenkonto, MsgKind::Information);
        return;
    }
    m_knr = f.value(QStringLiteral("AktKNR")).toInt();
    m_konto->setText(f.value(QStringLiteral("KontoNrStr")).toString());
    m_kontoName->setText(f.value(QStringLiteral("KontoBez")).toString());
    const QString vorher = m_text->currentText();
    m_text->clear();
    m_text->addItems(Splitzeilenregeln::Texte(f.value(QStringLiteral("Buchungstexte")).toStringList(),
                                              f.value(QStringLiteral("KontoKlasse")).toInt(),
                                              Vars ? Vars->ABuTexteListe : QStringList(),
                                              Vars ? Vars->EBuTexteListe : QStringList()));
    m_text->setCurrentText(vorher);
    const double ust = f.value(QStringLiteral("UstVor")).toDouble();
    for (int i = 0; i < m_mwst->count(); ++i)
        if (const auto s = Zahlungsartenregeln::BetragLesen(m_mwst->itemText(i)); s && qFuzzyCompare(*s + 1.0, ust + 1.0)) {
            m_mwst->setCurrentIndex(i);
            break;
        }
}

void TOnlSplitEdDlg::OKBtnClick()
{
    BetragExit();
    const auto p = Splitzeilenregeln::OKPruefen(::domv::lesen(m_betrag), m_text->currentText(),
                                                m_konto->text().trimmed().isEmpty() ? 0 : m_knr, m_gegenkonto,
                                                m_hausGeoeffnet, m_buchungsHaus);
    if (p.feld != Splitzeilenregeln::Pruefung::Keins) {
        MsgDlg(p.text, MsgKind::Information);
        if (p.feld == Splitzeilenregeln::Pruefung::Betrag)
            m_betrag->setFocus();
        else if (p.feld == Splitzeilenregeln::Pruefung::Text)
            m_text->setFocus();
        else
            m_kontoWahl->setFocus();
        return;
    }
    accept();
}

bool TOnlSplitEdDlg::splitzeileBearbeiten(Splitzeile& z)
{
    setzen(z);
    if (exec() != QDialog::Accepted)
        return false;
    lesen(z);
    return true;
}

}
