#include "specialproperty/ui/TSEVManSollDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/ui/SEVPostenfelder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

namespace {

const QString kKeinLieferant = QStringLiteral("<Schalter Lieferant auswählen klicken >");

// The number in the first characters of an entry ("001 Haus", "54 - Sonstige").
int nummerVorne(const QString& text, int zeichen)
{
    return text.left(zeichen).trimmed().toInt();
}

}

TSEVManSollDlg::TSEVManSollDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_regeln(db)
{
    setObjectName(QStringLiteral("SEVManSollDlg"));
    setWindowTitle(QStringLiteral("Manuelle Sollstellung"));
    setMinimumWidth(580);
    if (Vars)
        TVars::ApplyVistaLook(this);

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(320);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_hausSuche->setObjectName(QStringLiteral("HausSpeedButton"));
    m_hausSuche->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    m_vertrag = new QComboBox(this);
    m_vertrag->setObjectName(QStringLiteral("SEVertragCBox"));
    m_ausgabe = new QRadioButton(QStringLiteral("A&usgabe"), this);
    m_ausgabe->setObjectName(QStringLiteral("AusgRButton"));
    m_ausgabe->setChecked(true);
    m_einnahme = new QRadioButton(QStringLiteral("E&innahme"), this);
    m_einnahme->setObjectName(QStringLiteral("EinRButton"));
    m_datumEdit = Fensterteile::edit(this, QStringLiteral("DatumBuchEdit"), 10);
    m_datumEdit->setFixedWidth(100);
    m_konto = new QComboBox(this);
    m_konto->setObjectName(QStringLiteral("KtoCBox"));
    m_felder = new SEVPostenfelder(this);

    m_panelUeb = new QWidget(this);
    m_panelUeb->setObjectName(QStringLiteral("PanelUeb"));
    m_ueberweisung = new QCheckBox(QStringLiteral("Überweisung erstellen. Überweisen an:"), m_panelUeb);
    m_ueberweisung->setObjectName(QStringLiteral("UeberweisungCBox"));
    m_lieferantBtn = Fensterteile::knopf(m_panelUeb, QStringLiteral("BitBtnLieferant"), QStringLiteral("&Lieferant auswählen"));
    m_labelLief = new QLabel(kKeinLieferant, m_panelUeb);
    m_labelLief->setObjectName(QStringLiteral("LabelLief"));
    auto* pl = new QGridLayout(m_panelUeb);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(m_ueberweisung, 0, 0);
    pl->addWidget(m_lieferantBtn, 0, 1);
    pl->addWidget(m_labelLief, 1, 0, 1, 2);

    // The transfer's fields stand between the special reserve and the amount.
    QWidget::setTabOrder(m_felder->srl, m_ueberweisung);
    QWidget::setTabOrder(m_ueberweisung, m_lieferantBtn);

    auto* seite = new QHBoxLayout;
    seite->addWidget(m_ausgabe);
    seite->addWidget(m_einnahme);
    seite->addStretch(1);
    auto* hausZeile = new QHBoxLayout;
    hausZeile->addWidget(m_haus, 1);
    hausZeile->addWidget(m_hausSuche);

    auto* form = new QGridLayout;
    int z = 0;
    form->addWidget(new QLabel(QStringLiteral("Haus:"), this), z, 0);
    form->addLayout(hausZeile, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("SE-Vertrag:"), this), z, 0);
    form->addWidget(m_vertrag, z++, 1);
    form->addLayout(seite, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Datum:"), this), z, 0);
    form->addWidget(m_datumEdit, z++, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Konto:"), this), z, 0);
    form->addWidget(m_konto, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Bel.-Nr.:"), this), z, 0);
    form->addLayout(m_felder->belegZeile(), z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Text:"), this), z, 0);
    form->addWidget(m_felder->text, z++, 1);
    form->addWidget(m_felder->srl, z++, 1);
    form->addWidget(m_panelUeb, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Betrag:"), this), z, 0);
    form->addLayout(m_felder->betragZeile(), z++, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Sollstellen"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addStretch(1);
    v->addLayout(bar);

    for (QWidget* w : std::initializer_list<QWidget*>{m_haus, m_vertrag, m_konto, m_felder->mwst, m_ausgabe, m_einnahme, m_datumEdit})
        w->installEventFilter(this);

    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { HausCBoxChange(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { HausSpeedButtonClick(); }));
    connect(m_vertrag, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { SEVertragCBoxChange(); }));
    connect(m_ausgabe, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontenLaden(true); }));
    connect(m_einnahme, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { KontenLaden(false); }));
    connect(m_konto, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { KtoCBoxChange(); }));
    connect(m_lieferantBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnLieferantClick(); }));
    connect(m_datumEdit, &QLineEdit::editingFinished, this,
            Fensterteile::geschuetzt(this, [this] { DatumBuchEditPropertiesEditValueChanged(); }));
    connect(m_felder->mwst, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { m_felder->mwstZeigen(); }));
    connect(m_felder->betrag, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { m_felder->mwstZeigen(); }));
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(487); });
}

void TSEVManSollDlg::hausListeUebernehmen(const QComboBox& quelle)
{
    const QSignalBlocker b(m_haus);
    m_haus->clear();
    for (int i = 0; i < quelle.count(); ++i)
        m_haus->addItem(quelle.itemText(i), quelle.itemData(i));
    m_haus->setCurrentIndex(quelle.currentIndex());
}

void TSEVManSollDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gezeigt) {
        m_gezeigt = true;
        Fensterteile::ausfuehren(this, [this] { FormShow(); });
    }
}

bool TSEVManSollDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TSEVManSollDlg::FormShow()
{
    m_bereit = true;
    VertraegeLaden(HausONR);
    m_datum = QDate::currentDate();
    m_datumEdit->setText(m_datum.toString(QStringLiteral("dd.MM.yyyy")));
    panelZeigen(m_ausgabe->isChecked());
    // Germany's standard rate first.
    m_felder->mwstSaetzeSetzen([](double satz) { return Land == 1 && std::fabs(satz - 19.0) < 0.01; });
    m_lieferant = -1;
    KontenLaden(m_ausgabe->isChecked());
}

void TSEVManSollDlg::VertraegeLaden(int haus)
{
    const QList<SEVManuelleSollstellung::Vertrag> liste = m_regeln.VertraegeLaden(haus);
    {
        const QSignalBlocker b(m_vertrag);
        m_vertrag->clear();
        for (const auto& v : liste)
            m_vertrag->addItem(v.Text, v.SEVKNR);
        if (liste.isEmpty())
            m_vertrag->addItem(SEVManuelleSollstellung::kMsgKeineVertraege, -1);
        m_vertrag->setCurrentIndex(0);
    }
    m_ok->setEnabled(!liste.isEmpty());
    if (!liste.isEmpty())
        SEVertragCBoxChange();
}

int TSEVManSollDlg::gewaehlterVertrag() const
{
    return TVars::KNRStrToDigits(m_vertrag->currentText().left(8)).toInt();
}

void TSEVManSollDlg::SEVertragCBoxChange()
{
    m_sevknr = gewaehlterVertrag();
    try {
        const auto d = m_regeln.vertragLesen(HausONR, m_sevknr);
        m_sevBankNr = d.SEVBANKNR;
        m_felder->beleg->setValue(d.BelegNr);
    } catch (const std::exception&) {
        // The contract's bank and counter stay as they were.
    }
}

void TSEVManSollDlg::HausCBoxChange()
{
    const QVariant key = m_haus->currentData();
    HausONR = key.isValid() ? key.toInt() : nummerVorne(m_haus->currentText(), 3);
    if (m_bereit)
        VertraegeLaden(HausONR);
}

void TSEVManSollDlg::HausSpeedButtonClick()
{
    if (TVars::HausComboSelect(m_haus))
        HausCBoxChange();
}

void TSEVManSollDlg::panelZeigen(bool sichtbar)
{
    m_panelUeb->setVisible(sichtbar);
    m_felder->srl->setVisible(sichtbar);
}

void TSEVManSollDlg::KontenLaden(bool ausgabe)
{
    m_bereit = false;
    {
        const QSignalBlocker b(m_konto);
        m_konto->clear();
        const QStringList namen = Vars ? (ausgabe ? Vars->SEVAusgabeArten : Vars->SEVEinnahmeArten) : QStringList();
        for (int i = 0; i < 5; ++i)
            m_konto->addItem(QString::number((ausgabe ? 50 : 60) + i) + QStringLiteral(" - ") + namen.value(i));
        m_konto->setCurrentIndex(4);
    }
    panelZeigen(ausgabe);
    m_bereit = true;
}

int TSEVManSollDlg::gewaehlteArt() const
{
    return m_konto->currentIndex() < 0 ? 0 : nummerVorne(m_konto->currentText(), 2);
}

void TSEVManSollDlg::KtoCBoxChange()
{
    if (!m_bereit)
        return;
    const int art = gewaehlteArt();
    panelZeigen(art == 50 || art == 51 || art == 54);
}

void TSEVManSollDlg::BitBtnLieferantClick()
{
    QVariantMap f{{QStringLiteral("Auswahlart"), 14},
                  {QStringLiteral("AktONR"), HausONR},
                  {QStringLiteral("AktKNR"), m_lieferant},
                  {QStringLiteral("AlleLieferantenSichtbar"), Vars && Vars->NurObjektLieferanten},
                  {QStringLiteral("Seite"), TVars::GetObjektArt(HausONR, m_db)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TKtoAuswDlg"), f, QStringLiteral("Lieferant auswählen")))
        return;
    m_lieferant = f.value(QStringLiteral("AktKNR")).toInt();
    m_labelLief->setText(f.value(QStringLiteral("KontoText")).toString());
    m_ueberweisung->setChecked(true);
}

void TSEVManSollDlg::DatumBuchEditPropertiesEditValueChanged()
{
    const QString text = m_datumEdit->text().trimmed();
    QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein."), MsgKind::Information);
        m_datumEdit->setFocus();
        return;
    }
    if (d < QDate(1882, 1, 2) || d > QDate(2100, 1, 2)) {
        MsgDlg(QStringLiteral("Das Datum ") + text + QStringLiteral(" ist kein gültiges Datum. Bitte ein gültiges Datum eingeben."),
               MsgKind::Information);
        m_datumEdit->setFocus();
        return;
    }
    m_datum = d;
}

bool TSEVManSollDlg::SonderruecklagePruefen()
{
    if (!m_ausgabe->isChecked() || !m_felder->srl->isChecked())
        return true;
    m_felder->betrag->ParseText();
    const double stand = m_regeln.Sonderruecklage(HausONR, m_sevknr);
    if (stand < m_felder->betrag->Value()) {
        MsgDlg(SEVManuelleSollstellung::SonderruecklageText(stand, Vars ? Vars->Geldsymbol : QString()), MsgKind::Information);
        m_felder->srl->setChecked(false);
        return false;
    }
    return true;
}

void TSEVManSollDlg::OKBtnClick()
{
    m_sevknr = gewaehlterVertrag();
    m_felder->betrag->ParseText();
    m_felder->beleg->ParseText();
    const bool ausgabe = m_ausgabe->isChecked();
    if (m_felder->text->text().trimmed().isEmpty()) {
        MsgDlg(SEVManuelleSollstellung::kMsgKeinText, MsgKind::Information);
        m_felder->text->setFocus();
        return;
    }
    if (m_felder->betrag->Value() == 0.0) {
        MsgDlg(SEVManuelleSollstellung::kMsgKeinBetrag, MsgKind::Information);
        m_felder->betrag->setFocus();
        return;
    }
    if (ausgabe && m_ueberweisung->isChecked() && m_lieferant < 0) {
        MsgDlg(SEVManuelleSollstellung::kMsgKeinLieferant, MsgKind::Information);
        m_lieferantBtn->setFocus();
        return;
    }
    const int art = gewaehlteArt();
    if (art == 0) {
        MsgDlg(SEVManuelleSollstellung::kMsgKeinKonto, MsgKind::Information);
        m_konto->setFocus();
        return;
    }
    if (!DM_2 || DM_2->GetBankKontoKNR(HausONR, m_sevBankNr) < 1) {
        MsgDlg(SEVManuelleSollstellung::kMsgBankNichtImObjekt, MsgKind::Error);
        return;
    }
    if (!SonderruecklagePruefen())
        return;
    bool lastschrift = false;
    if (art == 64)
        lastschrift = MsgDlg(SEVManuelleSollstellung::kFrageLastschrift, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
    SEVManuelleSollstellung::Posten p;
    p.ONR = HausONR;
    p.SEVKNR = m_sevknr;
    p.KNR = art;
    p.SEVBANKNR = m_sevBankNr;
    p.DATUM = m_datum;
    p.BETRAG = m_felder->betrag->Value();
    p.BELEGNR = int(std::lround(m_felder->beleg->Value()));
    p.TEXT = m_felder->text->text();
    p.STATUS = SEVManuelleSollstellung::Status(art, ausgabe && m_ueberweisung->isChecked(), ausgabe && m_felder->srl->isChecked(), lastschrift);
    p.LIEFKNR = ausgabe && m_ueberweisung->isChecked() ? m_lieferant : -1;
    p.MWST = m_felder->mwst->currentData().toDouble();
    {
        UnitOfWork uow(m_db);
        NeueBNR = m_regeln.Anlegen(p);
        uow.commit();
    }
    if (MsgDlg(SEVManuelleSollstellung::Frage(art, m_konto->currentText()), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes) {
        accept();
        return;
    }
    m_felder->beleg->setValue(p.BELEGNR + 1);
    m_felder->betrag->setValue(0.0);
    m_felder->text->clear();
    m_felder->mwstBetrag->setText(QStringLiteral("0,00"));
    m_lieferant = -1;
    m_labelLief->setText(kKeinLieferant);
    m_felder->srl->setChecked(false);
}

}
