#include "reserves/ui/TRueckEdDlg.h"
#include "accounting/ui/TAnfangsbDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/ui/TRueckBKtoDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

TRueckEdDlg::TRueckEdDlg(Ruecklagenpositionen& positionen, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_pos(positionen)
    , m_ds(positionen.RueckPosIBDataSet)
{
    setObjectName(QStringLiteral("RueckEdDlg"));
    passivkontoWaehlen = [this](int onr, std::optional<int> aktuell, int& knr, int& rlpos, QString& text) {
        if (!DM_2)
            return false;
        TKtoAuswDlg dlg(*DM_2, this);
        dlg.Auswahlart = 15;
        dlg.AktONR = onr;
        dlg.AktKNR = aktuell.value_or(-1);
        dlg.ObjektFest = true;
        if (!dlg.Auswahl(2))
            return false;
        knr = dlg.konten().value(QStringLiteral("KNR")).toInt();
        rlpos = dlg.RLPos;
        text = dlg.KontoText;
        return true;
    };

    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 132);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_ok->setDefault(true);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("RueckPosTabSheet"));
    m_name = Fensterteile::edit(seite, QStringLiteral("NameEdit"), 30);

    auto* sachkonten = new QGroupBox(QStringLiteral("Sachkonten"), seite);
    sachkonten->setObjectName(QStringLiteral("SachkontenGroupBox"));
    m_zuf = new QComboBox(sachkonten);
    m_zuf->setObjectName(QStringLiteral("ZufComboBox"));
    m_entn = new QComboBox(sachkonten);
    m_entn->setObjectName(QStringLiteral("EntnComboBox"));
    for (QComboBox* c : {m_zuf, m_entn}) {
        c->setMinimumWidth(300);
        c->installEventFilter(this);
    }
    m_vzNr = Fensterteile::edit(sachkonten, QStringLiteral("KontoVZEdit"));
    m_vzName = Fensterteile::edit(sachkonten, QStringLiteral("KontoVZNameEdit"));
    Fensterteile::nurLesen(m_vzNr);
    Fensterteile::nurLesen(m_vzName);
    m_vzNr->setMaximumWidth(70);
    auto* vzZeile = new QHBoxLayout;
    vzZeile->addWidget(m_vzNr);
    vzZeile->addWidget(m_vzName, 1);
    vzZeile->addWidget(new QLabel(QStringLiteral("(Haus-Daten-Zahlungen)"), sachkonten));
    auto* skForm = new QFormLayout(sachkonten);
    skForm->addRow(Fensterteile::label(sachkonten, QStringLiteral("Konto für Zuführungen:"), m_zuf), m_zuf);
    skForm->addRow(Fensterteile::label(sachkonten, QStringLiteral("Konto für Entnahmen:"), m_entn), m_entn);
    skForm->addRow(new QLabel(QStringLiteral("Konto für Vorauszahlungen:"), sachkonten), vzZeile);

    auto* passiv = new QGroupBox(QStringLiteral("Rücklagen-Bestandskonto (Passiv)"), seite);
    passiv->setObjectName(QStringLiteral("PassivGroupBox"));
    m_knrpEdit = Fensterteile::edit(passiv, QStringLiteral("KNRPEdit"));
    Fensterteile::nurLesen(m_knrpEdit);
    m_knrpEdit->setMaximumWidth(70);
    m_knrpName = new QLabel(passiv);
    m_knrpName->setObjectName(QStringLiteral("KNRPLabel"));
    m_knrpAendern = new QToolButton(passiv);
    m_knrpAendern->setObjectName(QStringLiteral("RLPSpeedButton"));
    m_knrpAendern->setText(QStringLiteral("..."));
    m_knrpAendern->setToolTip(QStringLiteral("Konto ändern"));
    auto* knrpZeile = new QHBoxLayout;
    knrpZeile->addWidget(m_knrpEdit);
    knrpZeile->addWidget(m_knrpAendern);
    knrpZeile->addWidget(m_knrpName, 1);
    m_kontostand = new QLabel(passiv);
    m_kontostand->setObjectName(QStringLiteral("KontostandLabel"));
    m_anfangsbestand = new QPushButton(QStringLiteral("Anfangsbestand"), passiv);
    m_anfangsbestand->setObjectName(QStringLiteral("AnfBestandSpeedButton"));
    m_anfangsbestand->setToolTip(QStringLiteral("Anfangsbestand erfassen"));
    auto* standZeile = new QHBoxLayout;
    standZeile->addWidget(m_kontostand, 1);
    standZeile->addWidget(m_anfangsbestand);
    auto* pForm = new QFormLayout(passiv);
    pForm->addRow(new QLabel(QStringLiteral("Konto:"), passiv), knrpZeile);
    pForm->addRow(new QLabel(QStringLiteral("Aktueller Kontostand:"), passiv), standZeile);

    m_bestandskonten = new QPushButton(QStringLiteral("&Rücklagen-Bestandskonten (Aktiv)  z.B. Festgeldkonto, Sparbuch"), seite);
    m_bestandskonten->setObjectName(QStringLiteral("RLBKontenBitBtn"));

    auto* form = new QFormLayout;
    form->addRow(Fensterteile::label(seite, QStringLiteral("Bezeichnung:"), m_name), m_name);
    auto* seiteLay = new QVBoxLayout(seite);
    seiteLay->addLayout(form);
    seiteLay->addWidget(sachkonten);
    seiteLay->addWidget(passiv);
    seiteLay->addWidget(m_bestandskonten);
    seiteLay->addStretch();
    tabs->addTab(seite, QStringLiteral("Rücklageposition"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(tabs, 1);
    setFixedSize(620, 470);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // The advance-payment kind carries the position's name.
    connect(m_name, &QLineEdit::textChanged, m_vzName, &QLineEdit::setText);
    connect(m_knrpAendern, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, [this] { RLPSpeedButtonClick(); }));
    connect(m_anfangsbestand, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AnfBestandSpeedButtonClick(); }));
    connect(m_bestandskonten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { RLBKontenBitBtnClick(); }));
    TVars::ApplyVistaLook(this);
}

bool TRueckEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if ((o == m_zuf || o == m_entn) && e->type() == QEvent::KeyPress
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TRueckEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    setWindowTitle(QStringLiteral("Haus ") + (Vars ? Vars->AktHausText : QString::number(m_onr)));
    m_kontostand->setText(KontostandText());
    m_name->setFocus();
}

bool TRueckEdDlg::NeuePosition(int onr, int nr, int kontoVZ, QString& name)
{
    (void)kontoVZ; // the row was made with it
    m_neu = true;
    return ausfuehren(onr, nr, name);
}

bool TRueckEdDlg::Bearbeiten(int onr, int nr, QString& name)
{
    m_neu = false;
    return ausfuehren(onr, nr, name);
}

bool TRueckEdDlg::ausfuehren(int onr, int nr, QString& name)
{
    m_onr = onr;
    m_nr = nr;
    m_ds.close();
    m_ds.setParam(QStringLiteral("INR"), nr);
    m_ds.open();
    m_vorher = m_neu ? Ruecklagenpositionen::Konten{} : m_pos.konten(nr);
    const QVariant knrp = m_ds.value(QStringLiteral("KNRP"));
    m_knrp = knrp.isNull() ? std::nullopt : std::optional<int>(knrp.toInt());
    m_name->setText(Fensterteile::feld(m_ds, QStringLiteral("NAME")));
    m_vzNr->setText(QString::number(m_ds.value(QStringLiteral("KONTO_VZ")).toInt()));
    m_vzName->setText(Fensterteile::feld(m_ds, QStringLiteral("NAME")));
    KontenLaden();
    passivkontoZeigen();
    m_ds.edit();
    const int r = zeigen(*this);
    name = r == QDialog::Accepted ? m_name->text().trimmed() : Fensterteile::feld(m_ds, QStringLiteral("NAME"));
    return r == QDialog::Accepted;
}

void TRueckEdDlg::kontenWaehlen(QComboBox* box, std::optional<int> knr, int sonst)
{
    if (box->count() == 0)
        return;
    box->setCurrentIndex(0);
    if (!knr || m_neu)
        return;
    for (int i = 0; i < box->count(); ++i)
        if (Ruecklagenpositionen::kontoAusText(box->itemText(i)) == *knr) {
            box->setCurrentIndex(i);
            return;
        }
    if (sonst < box->count())
        box->setCurrentIndex(sonst);
}

void TRueckEdDlg::KontenLaden()
{
    const std::pair<QComboBox*, QList<Ruecklagenpositionen::Konto>> listen[] = {
        {m_zuf, m_pos.zufuehrungskonten(m_onr, m_nr)}, {m_entn, m_pos.entnahmekonten(m_onr, m_nr)}};
    for (const auto& [box, konten] : listen) {
        box->clear();
        for (const Ruecklagenpositionen::Konto& k : konten)
            box->addItem(k.text, k.knr);
    }
    auto gespeichert = [this](const char* feld) {
        const QVariant v = m_ds.value(QString::fromLatin1(feld));
        return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    };
    // A stored withdrawal account that is not offered leaves the second entry chosen.
    kontenWaehlen(m_zuf, gespeichert("KZUF"), 0);
    kontenWaehlen(m_entn, gespeichert("KENTN"), 1);
}

QString TRueckEdDlg::KontostandText()
{
    return m_pos.kontostandText(m_onr, m_knrp, Vars ? Vars->Geldsymbol : QStringLiteral("€"));
}

void TRueckEdDlg::passivkontoZeigen()
{
    m_knrpEdit->setText(m_knrp ? QString::number(*m_knrp) : QString());
    m_knrpName->setText(m_knrp ? TVars::GetKontoBez(m_onr, *m_knrp, m_ds.database()) : QString());
    m_kontostand->setText(KontostandText());
}

void TRueckEdDlg::OKBtnClick()
{
    Ruecklagenpositionen::Eingabe e;
    e.name = m_name->text();
    e.zufuehrungen = m_zuf->count();
    e.entnahmen = m_entn->count();
    e.kzuf = m_zuf->currentIndex() < 0 ? -1 : Ruecklagenpositionen::kontoAusText(m_zuf->currentText());
    e.kentn = m_entn->currentIndex() < 0 ? -1 : Ruecklagenpositionen::kontoAusText(m_entn->currentText());
    e.knrp = m_knrp;
    const Ruecklagenpositionen::Pruefung p = m_pos.speichernPruefen(m_onr, m_nr, e);
    if (p.fehler != Ruecklagenpositionen::Fehler::Keiner) {
        MsgDlg(p.meldung, MsgKind::Information);
        if (p.fehler == Ruecklagenpositionen::Fehler::Name)
            m_name->setFocus();
        return;
    }
    UnitOfWork uow(m_ds.database());
    if (!m_ds.isEditing())
        m_ds.edit();
    m_ds.setValue(QStringLiteral("NAME"), e.name.trimmed());
    m_ds.setValue(QStringLiteral("KZUF"), e.kzuf);
    m_ds.setValue(QStringLiteral("KENTN"), e.kentn);
    m_ds.setValue(QStringLiteral("KNRP"), *m_knrp);
    m_ds.post();
    m_pos.markieren(m_onr, m_nr, m_vorher, {e.kzuf, e.kentn, m_knrp});
    if (m_neu)
        m_pos.vorauszahlungsartAnlegen(m_onr, e.name, m_ds.value(QStringLiteral("KONTO_VZ")).toInt());
    uow.commit();
    accept();
}

void TRueckEdDlg::CancelBtnClick() { reject(); }

void TRueckEdDlg::done(int r)
{
    // A cancelled new position is removed by the list with what was entered for it.
    if (m_ds.isEditing())
        m_ds.cancel();
    m_ds.database().commitRetaining();
    QDialog::done(r);
}

void TRueckEdDlg::RLPSpeedButtonClick()
{
    int knr = -1, rlpos = -1;
    QString text;
    if (!passivkontoWaehlen || !passivkontoWaehlen(m_onr, m_knrp, knr, rlpos, text))
        return;
    const QString nein = Ruecklagenpositionen::passivkontoPruefen(m_nr, knr, rlpos);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    // The mark is written when the position is saved.
    m_knrp = knr;
    m_knrpEdit->setText(QString::number(knr));
    m_knrpName->setText(text);
    m_kontostand->setText(KontostandText());
}

void TRueckEdDlg::AnfBestandSpeedButtonClick()
{
    if (!m_knrp) {
        MsgDlg(kMsgPassivkontoFehlt, MsgKind::Information);
        return;
    }
    Dataset konto(m_ds.database(), QStringLiteral("KontenIBDataSet"),
                  QStringLiteral("select * from KONTEN where ONR=:IONR and KNR=:IKNR"), QStringLiteral("KONTEN"));
    konto.setParam(QStringLiteral("IONR"), m_onr);
    konto.setParam(QStringLiteral("IKNR"), *m_knrp);
    konto.open();
    {
        TAnfangsbDlg dlg(konto, this);
        zeigen(dlg);
    }
    konto.close();
    m_kontostand->setText(KontostandText());
}

void TRueckEdDlg::RLBKontenBitBtnClick()
{
    TRueckBKtoDlg dlg(m_ds.database(), this);
    dlg.setWindowTitle(QStringLiteral("Rücklagen-Bestandskonten für Haus ") + QString::number(m_onr) + QStringLiteral(" (")
                       + m_name->text().trimmed() + QStringLiteral(")"));
    dlg.ONR = m_onr;
    dlg.RueckPos = m_nr;
    zeigen(dlg);
}

}
