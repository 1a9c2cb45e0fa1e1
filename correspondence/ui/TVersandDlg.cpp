#include "correspondence/ui/TVersandDlg.h"
#include "core/IniFile.h"

#include "core/Messages.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kKeinAnhang = QStringLiteral("< kein Anhang >");
}

TVersandDlg::TVersandDlg(Database& db, const QString& section, const QString& empfaengerText, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_section(section)
{
    setMinimumSize(873, 658);
    setMaximumSize(2048, 2048);
    auto* lay = new QVBoxLayout(this);
    m_leiste = new QHBoxLayout;
    QPushButton* senden = addBarButton(m_leiste, this, QStringLiteral("dxOKBtn"), QStringLiteral("&Senden"), QKeySequence(QStringLiteral("Ctrl+S")));
    QPushButton* abbruch = addBarButton(m_leiste, this, QStringLiteral("dxBarLargeButtonAbbruch"), QStringLiteral("&Abbruch"));
    lay->addLayout(m_leiste);
    connect(senden, &QPushButton::clicked, this, &TVersandDlg::SendenClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Absender:"), this));
    m_absender = new QComboBox(this);
    m_absender->setObjectName(QStringLiteral("cxComboBoxAbsender"));
    m_absender->setMinimumWidth(420);
    kopf->addWidget(m_absender, 1);
    lay->addLayout(kopf);

    m_nachweisPanel = new QWidget(this);
    m_nachweisPanel->setObjectName(QStringLiteral("PanelNachweisErzeugen"));
    auto* np = new QHBoxLayout(m_nachweisPanel);
    np->setContentsMargins(0, 0, 0, 0);
    m_nachweis = new QCheckBox(QStringLiteral(" Nachweis automatisch erzeugen"), m_nachweisPanel);
    m_nachweis->setObjectName(QStringLiteral("CheckBoxNachweis"));
    np->addWidget(m_nachweis);
    np->addWidget(new QLabel(QStringLiteral("In Archiv:"), m_nachweisPanel));
    m_ordner = new QComboBox(m_nachweisPanel);
    m_ordner->setObjectName(QStringLiteral("cxComboBoxArchiv"));
    m_ordner->setMinimumWidth(260);
    np->addWidget(m_ordner, 1);
    m_nachweisPanel->hide();
    lay->addWidget(m_nachweisPanel);

    // The archive folders, main groups left out.
    m_ordner->addItem(QStringLiteral("< bitte auswählen>"));
    OrdnerNummern << QStringLiteral("0");
    Query q(m_db, QStringLiteral("select NR, BEZ from ARCHIV_TREE order by BEZ"));
    q.exec();
    while (q.next()) {
        const int nr = q.value(0).toInt();
        if (nr % 10000 == 0)
            continue;
        m_ordner->addItem(q.value(1).toString());
        OrdnerNummern << QString::number(nr);
    }

    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->setObjectName(QStringLiteral("SplitterEmpfaenger"));
    m_teiler = teiler;
    auto* oben = new QWidget(teiler);
    m_inhalt = new QVBoxLayout(oben);
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    auto* unten = new QWidget(teiler);
    auto* ul = new QVBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(new QLabel(empfaengerText, unten));
    m_liste = new QListWidget(unten);
    ul->addWidget(m_liste);
    auto* anh = new QHBoxLayout;
    anh->addWidget(new QLabel(QStringLiteral("Anhang:"), unten));
    m_anhang = new QComboBox(unten);
    m_anhang->setObjectName(QStringLiteral("cxComboBoxAnhang"));
    anh->addWidget(m_anhang, 1);
    QPushButton* add = addBarButton(anh, unten, QStringLiteral("SpeedButtonAnhangAdd"), QStringLiteral("Hinzufügen"));
    QPushButton* del = addBarButton(anh, unten, QStringLiteral("SpeedButtonAnhangDel"), QStringLiteral("Entfernen"));
    QPushButton* vor = addBarButton(anh, unten, QStringLiteral("SpeedButtonAnhangPreview"), QStringLiteral("Vorschau"));
    ul->addLayout(anh);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 1);
    lay->addWidget(teiler, 1);
    connect(add, &QPushButton::clicked, this, [this] {
        const QString pfad = dateiWaehlen ? dateiWaehlen() : QString();
        if (!pfad.isEmpty())
            anhangHinzufuegen(pfad);
    });
    connect(del, &QPushButton::clicked, this, &TVersandDlg::anhangEntfernen);
    connect(vor, &QPushButton::clicked, this, &TVersandDlg::anhangVorschau);
    connect(m_liste, &QListWidget::currentRowChanged, this, [this] { listeGeklickt(); });

    m_statusBar = new QStatusBar(this);
    m_empfZahl = new QLabel(m_statusBar);
    m_anhZahl = new QLabel(m_statusBar);
    m_empfZahl->setMinimumWidth(140);
    m_anhZahl->setMinimumWidth(140);
    m_statusBar->addWidget(m_empfZahl);
    m_statusBar->addWidget(m_anhZahl);
    statusZeigen();
    lay->addWidget(m_statusBar);

    dateiWaehlen = [this] {
        QString datei;
        int filter = 1;
        return TVarsRoutines::OpenFileDlg(datei, filter, QStringLiteral("Alle Dateien (*.*)|*.*"), {}, this) ? datei : QString();
    };
    dateiOeffnen = [](const QString& pfad) { QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    resize(960, 700);
    TVarsMessages::LoadFormPos(m_section, this);
}

TVersandDlg::~TVersandDlg() = default;

void TVersandDlg::setEmpfaenger(const QStringList& eintraege)
{
    m_liste->clear();
    m_liste->addItems(eintraege);
    statusZeigen();
}

QStringList TVersandDlg::empfaenger() const
{
    QStringList l;
    for (int i = 0; i < m_liste->count(); ++i)
        l << m_liste->item(i)->text();
    return l;
}

void TVersandDlg::setNachweisSichtbar(bool sichtbar)
{
    m_nachweisPanel->setVisible(sichtbar);
}

bool TVersandDlg::nachweisGewaehlt() const
{
    return !m_nachweisPanel->isHidden() && m_nachweis->isChecked();
}

void TVersandDlg::statusZeigen()
{
    m_empfZahl->setText(QStringLiteral(" Empfänger: %1").arg(m_liste->count()));
    m_anhZahl->setText(QStringLiteral(" Anhänge: %1").arg(Anhaenge.size()));
}

void TVersandDlg::anhaengeZeigen()
{
    m_anhang->clear();
    for (const QString& a : Anhaenge)
        m_anhang->addItem(QFileInfo(a).fileName());
    if (Anhaenge.isEmpty())
        m_anhang->addItem(kKeinAnhang);
    m_anhang->setCurrentIndex(0);
    statusZeigen();
}

void TVersandDlg::showEvent(QShowEvent* e)
{
    anhaengeZeigen();
    QDialog::showEvent(e);
}

void TVersandDlg::done(int r)
{
    TVarsMessages::SaveFormPos(m_section, this);
    QDialog::done(r);
}

void TVersandDlg::listeGeklickt()
{
    const int i = m_liste->currentRow();
    if (i >= 0 && i < Anhaenge.size())
        m_anhang->setCurrentIndex(i);
}

void TVersandDlg::anhangHinzufuegen(const QString& pfad)
{
    if (Anhaenge.contains(pfad)) {
        MsgDlg(pfad + QStringLiteral(" wurde bereits angefügt."), MsgKind::Information);
        return;
    }
    if (Anhaenge.isEmpty())
        m_anhang->clear();
    Anhaenge << pfad;
    m_anhang->addItem(QFileInfo(pfad).fileName());
    m_anhang->setCurrentIndex(m_anhang->count() - 1);
    statusZeigen();
}

void TVersandDlg::anhangEntfernen()
{
    if (Anhaenge.isEmpty()) {
        MsgDlg(QStringLiteral("Löschen des Anhangs nicht möglich, da keine Anhänge hinzugefügt."), MsgKind::Information);
        return;
    }
    const int i = std::max(0, m_anhang->currentIndex());
    const QString nein = entfernenVerweigert(i);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    Anhaenge.removeAt(i);
    m_anhang->removeItem(i);
    if (Anhaenge.isEmpty())
        m_anhang->addItem(kKeinAnhang);
    if (m_anhang->currentIndex() < 0)
        m_anhang->setCurrentIndex(0);
    statusZeigen();
}

void TVersandDlg::anhangVorschau()
{
    if (Anhaenge.isEmpty()) {
        MsgDlg(QStringLiteral("Vorschau nicht möglich, da noch keine Anhänge angefügt."), MsgKind::Information);
        return;
    }
    const int i = std::max(0, m_anhang->currentIndex());
    if (dateiOeffnen && i < Anhaenge.size())
        dateiOeffnen(Anhaenge[i]);
}

void TVersandDlg::SendenClick()
{
    if (nachweisGewaehlt() && m_ordner->currentIndex() <= 0) {
        MsgDlg(QStringLiteral("Sie haben \"Nachweis automatisch erzeugen\" angeklickt. Bitte einen Ordner auswählen."),
               MsgKind::Information);
        m_ordner->setFocus();
        return;
    }
    if (m_absender->count() == 0 || m_absender->currentText().isEmpty()) {
        MsgDlg(ohneAbsenderText(), MsgKind::Information);
        return;
    }
    // Every recipient needs an address before the first message leaves.
    QStringList adressen;
    for (const QString& e : empfaenger()) {
        const QString a = adresse(e);
        if (a.isEmpty()) {
            MsgDlg(ohneAdresseText(e), MsgKind::Information);
            return;
        }
        adressen << a;
    }
    if (nachweisGewaehlt())
        ArchivOrdner = OrdnerNummern.value(m_ordner->currentIndex(), QStringLiteral("0")).toInt();
    uebernehmen(adressen);
    accept();
}

void TVersandDlg::ordnerWiederherstellen(const QString& abschnitt, const QString& indexSchluessel, const QString& nrSchluessel)
{
    const IniFile ini(TVarsRoutines::DomvIniFileName());
    const int nr = ini.readInteger(abschnitt, nrSchluessel, -1);
    const int position = nr > 0 ? int(OrdnerNummern.indexOf(QString::number(nr))) : ini.readInteger(abschnitt, indexSchluessel, 0);
    if (position >= 0 && position < m_ordner->count())
        m_ordner->setCurrentIndex(position);
}

void TVersandDlg::ordnerMerken(const QString& abschnitt, const QString& indexSchluessel, const QString& nrSchluessel) const
{
    IniFile ini(TVarsRoutines::DomvIniFileName());
    ini.writeInteger(abschnitt, indexSchluessel, m_ordner->currentIndex());
    ini.writeInteger(abschnitt, nrSchluessel, OrdnerNummern.value(m_ordner->currentIndex(), QStringLiteral("0")).toInt());
}

}
