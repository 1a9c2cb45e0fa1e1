#include "receivables/ui/TManSollBDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "receivables/Zahlungsartenregeln.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// Enter moves on to the next control, as in the other entry masks.
class EnterWeiter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
};

QString geldsymbol()
{
    return Vars ? Vars->Geldsymbol : QString();
}

}

TManSollBDlg::TManSollBDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("ManSollBDlg"));
    setWindowTitle(QStringLiteral("Betrag enthält folgende Zahlungsarten"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QKeySequence(QStringLiteral("Ctrl+O")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                                 QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    lay->addLayout(bar);

    m_hausKto = new QLabel(this);
    m_hausKto->setObjectName(QStringLiteral("HausKtoLabel"));
    QFont fett = m_hausKto->font();
    fett.setBold(true);
    m_hausKto->setFont(fett);
    lay->addWidget(m_hausKto);
    auto* summeZeile = new QHBoxLayout;
    m_betragLabel = new QLabel(QStringLiteral("Betrag:"), this);
    m_betragLabel->setObjectName(QStringLiteral("Label1"));
    m_summeLabel = new QLabel(this);
    m_summeLabel->setObjectName(QStringLiteral("SollLabel"));
    m_summeLabel->setFont(fett);
    summeZeile->addWidget(m_betragLabel);
    summeZeile->addWidget(m_summeLabel, 1);
    lay->addLayout(summeZeile);

    auto* split = new QWidget(this);
    split->setObjectName(QStringLiteral("PanelSplit"));
    auto* sv = new QVBoxLayout(split);
    sv->setContentsMargins(0, 0, 0, 0);
    auto* enter = new EnterWeiter(this);
    for (int k = 1; k <= 8; ++k) {
        auto* zeile = new QWidget(split);
        auto* h = new QHBoxLayout(zeile);
        h->setContentsMargins(0, 0, 0, 0);
        m_namen[size_t(k)] = new QLabel(zeile);
        m_namen[size_t(k)]->setObjectName(QStringLiteral("Z%1Label").arg(k));
        m_namen[size_t(k)]->setMinimumWidth(160);
        m_edits[size_t(k)] = new QLineEdit(zeile);
        m_edits[size_t(k)]->setObjectName(QStringLiteral("Z%1Edit").arg(k));
        m_edits[size_t(k)]->setAlignment(Qt::AlignRight);
        m_edits[size_t(k)]->installEventFilter(enter);
        h->addWidget(m_namen[size_t(k)]);
        h->addWidget(m_edits[size_t(k)], 1);
        sv->addWidget(zeile);
        m_zeilen[size_t(k)] = zeile;
        zeile->hide();
        connect(m_edits[size_t(k)], &QLineEdit::editingFinished, this, [this, k] { ZEditExit(k); });
    }
    lay->addWidget(split);

    m_gn = new QCheckBox(QStringLiteral("Guthaben/Nachzahlung"), this);
    m_gn->setObjectName(QStringLiteral("GNCheckBox"));
    m_gn->installEventFilter(enter);
    m_gn->hide();
    lay->addWidget(m_gn);

    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pv = new QVBoxLayout(m_panel1);
    pv->setContentsMargins(0, 0, 0, 0);
    m_normal = new QRadioButton(QStringLiteral("Betrag ist eine reguläre Zahlung"), m_panel1);
    m_normal->setObjectName(QStringLiteral("NormalRadioButton"));
    m_normal->setChecked(true);
    pv->addWidget(m_normal);
    auto* l2 = new QLabel(QStringLiteral("Sollstellung erstellen (OP) und Zahlung buchen"), m_panel1);
    l2->setContentsMargins(22, 0, 0, 0);
    pv->addWidget(l2);
    m_uez = new QRadioButton(QStringLiteral("Betrag ist eine Überzahlung. Kann mit "), m_panel1);
    m_uez->setObjectName(QStringLiteral("UezRadioButton"));
    pv->addWidget(m_uez);
    auto* l4 = new QLabel(QStringLiteral("späteren Sollstellungen (OP) verrechnet werden."), m_panel1);
    l4->setContentsMargins(22, 0, 0, 0);
    pv->addWidget(l4);
    m_panel1->hide();
    lay->addWidget(m_panel1);

    m_aktZ = new QPushButton(QStringLiteral("Aktuelle &Zahlungen aus den Wohnungs-Stammdaten übernehmen"), this);
    m_aktZ->setObjectName(QStringLiteral("AktZBitBtn"));
    lay->addWidget(m_aktZ);
    lay->addStretch(1);

    connect(m_ok, &QPushButton::clicked, this, &TManSollBDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(177); });
    connect(m_aktZ, &QPushButton::clicked, this, &TManSollBDlg::AktZBitBtnClick);
    connect(m_gn, &QCheckBox::clicked, this, &TManSollBDlg::GNCheckBoxClick);
    resize(460, 240);
}

void TManSollBDlg::setHausKtoLabel(const QString& text)
{
    m_hausKto->setText(text);
}

void TManSollBDlg::setGuthabenSichtbar(bool sichtbar)
{
    m_gnSichtbar = sichtbar;
    m_gn->setVisible(sichtbar);
}

void TManSollBDlg::setPanel1Sichtbar(bool sichtbar)
{
    m_panel1Sichtbar = sichtbar;
    m_panel1->setVisible(sichtbar);
}

bool TManSollBDlg::Ueberzahlung() const
{
    return m_panel1Sichtbar && m_uez->isChecked();
}

bool TManSollBDlg::GuthabenNachzahlung() const
{
    return m_gnSichtbar && m_gn->isChecked();
}

void TManSollBDlg::setBetraege(const std::array<double, 9>& betraege)
{
    m_betraege = betraege;
    VZBetraege = betraege;
}

void TManSollBDlg::zeilenZeigen()
{
    for (int k = 1; k <= 8; ++k) {
        const bool da = Vars && Vars->VZAktiv.Belegt[size_t(k)] != 0;
        m_namen[size_t(k)]->setText(da ? Vars->VZAktiv.Bezeichnung[size_t(k)].trimmed() : QString());
        m_zeilen[size_t(k)]->setVisible(da);
    }
}

void TManSollBDlg::vorbereiten()
{
    if (NeuLaden && Vars) {
        Vars->LoadVZArten(Haus, m_db);
        Vars->CopyVZArrays(Konto);
        NeuLaden = false;
        for (int k = 1; k <= 8; ++k)
            m_zeilen[size_t(k)]->hide();
    }
    for (int k = 1; k <= 8; ++k)
        m_edits[size_t(k)]->setText(Zahlungsartenregeln::BetragText(m_betraege[size_t(k)]));
    zeilenZeigen();
    if (m_gn->isChecked())
        GNCheckBoxClick();
    SummeBerechnen();
}

void TManSollBDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_edits[1]->isVisibleTo(this) && m_edits[1]->isEnabled())
        m_edits[1]->setFocus();
}

bool TManSollBDlg::SummeBerechnen()
{
    double summe = 0.0;
    bool ok = true;
    for (int k = 1; k <= 8; ++k) {
        if (m_edits[size_t(k)]->text().trimmed().isEmpty())
            m_edits[size_t(k)]->setText(QStringLiteral("0"));
        const auto b = Zahlungsartenregeln::BetragLesen(m_edits[size_t(k)]->text());
        if (!b) {
            ok = false;
            continue;
        }
        m_betraege[size_t(k)] = *b;
        summe += *b;
    }
    VZBetraege = m_betraege;
    if (!ok) {
        MsgDlg(QStringLiteral("Ein Zahlenwert ist ungültig. Bitte berichtigen."), MsgKind::Information);
        return false;
    }
    m_summe = summe;
    m_summeLabel->setText(Zahlungsartenregeln::BetragText(summe) + u' ' + geldsymbol());
    return true;
}

void TManSollBDlg::ZEditExit(int k)
{
    QLineEdit* e = m_edits[size_t(k)];
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0,00"));
    const auto b = Zahlungsartenregeln::BetragLesen(e->text());
    if (!b) {
        MsgDlg(QStringLiteral("Der eingegebene Zahlenwert ist ungültig. Bitte Eingabe berichtigen"), MsgKind::Information);
        e->setFocus();
        return;
    }
    e->setText(Zahlungsartenregeln::BetragText(*b));
    SummeBerechnen();
}

void TManSollBDlg::AktZBitBtnClick()
{
    if (!Main_DM)
        return;
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    Main_DM->GetVZAmounts(Haus, Konto, betraege, daten, PrefillDatum.isValid() ? PrefillDatum : QDate::currentDate(), 1.0);
    m_betraege = betraege;
    VZBetraege = betraege;
    for (int k = 1; k <= 8; ++k)
        m_edits[size_t(k)]->setText(Zahlungsartenregeln::BetragText(m_betraege[size_t(k)]));
    SummeBerechnen();
    MsgDlg(QStringLiteral("Aktuelle Zahlungen wurden vorbelegt."), MsgKind::Information);
    m_aktZ->setFocus();
}

void TManSollBDlg::GNCheckBoxClick()
{
    if (m_gn->isChecked()) {
        m_panel1->hide();
        m_aktZ->hide();
        m_namen[1]->setText(QStringLiteral("Betrag:"));
        m_zeilen[1]->show();
        if (Konto < 200000)
            for (int k = 2; k <= 8; ++k)
                m_zeilen[size_t(k)]->hide();
        return;
    }
    m_panel1->setVisible(m_panel1Sichtbar);
    m_aktZ->show();
    zeilenZeigen();
    SummeBerechnen();
    if (m_edits[1]->isVisibleTo(this))
        m_edits[1]->setFocus();
}

void TManSollBDlg::OKBtnClick()
{
    if (!SummeBerechnen())
        return;
    const QString nein = Zahlungsartenregeln::OKPruefen(m_summe, NullErlaubt, OnlinePruefen, OnlineBetrag, geldsymbol());
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    accept();
}

bool TManSollBDlg::zahlungsartenErfassen(Zahlungsartenwerte& w)
{
    Haus = w.Haus;
    Konto = w.KNR;
    // The booking dialog has loaded the kinds of the account's side.
    NeuLaden = false;
    NullErlaubt = w.NullErlaubt;
    OnlinePruefen = w.Online;
    OnlineBetrag = w.Betrag;
    setHausKtoLabel(w.Kontotext);
    setGuthabenSichtbar(w.GuthabenSichtbar);
    m_gn->setChecked(false);
    setPanel1Sichtbar(true);
    m_normal->setChecked(true);
    m_ok->setText(QStringLiteral("&Buchen"));
    m_ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    setBetraege(w.VZBetraege);
    vorbereiten();
    // A posted debit position being changed: its open amounts per kind, only the
    // kinds still open editable.
    const QString titel = QStringLiteral("Betrag enthält folgende Zahlungsarten");
    setWindowTitle(w.Aenderung && !w.Titel.isEmpty() ? w.Titel : titel);
    m_betragLabel->setText(w.Aenderung && !w.BetragLabel.isEmpty() ? w.BetragLabel : QStringLiteral("Betrag:"));
    m_aktZ->setVisible(!w.Aenderung || w.AktZahlungenSichtbar);
    for (int k = 1; k <= 8; ++k)
        if (m_edits[size_t(k)])
            m_edits[size_t(k)]->setEnabled(!w.Aenderung || w.Frei[size_t(k)]);
    const bool ok = exec() == QDialog::Accepted;
    setWindowTitle(titel);
    if (!ok)
        return false;
    w.Summe = m_summe;
    w.VZBetraege = m_betraege;
    w.Ueberzahlung = Ueberzahlung();
    w.GuthabenNachzahlung = GuthabenNachzahlung();
    return true;
}

}
