#include "correspondence/ui/TDokumentenordnerDlg.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "correspondence/Dokumentenordner.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace D = Dokumentenordner;

namespace {
const QString kTitel = QStringLiteral("Verzeichnis auswählen");
}

TDokumentenordnerDlg::TDokumentenordnerDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("TDokumentenordnerDlg"));
    setWindowTitle(QStringLiteral("Dokumente - Dateiordner"));
    TVars::ApplySizeRules(this, QSize(640, 520));
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Der aktuell zugewiesene Ordner für automatisch generierte Dokumente "
                                           "(Nachweis automatisch erstellen) ist: "),
                            this);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    auto* nw = new QHBoxLayout;
    m_nachweisordner = new QLabel(NachweisPfad, this);
    m_nachweisordner->setObjectName(QStringLiteral("NachweisordnerLabel"));
    auto* nwBtn = new QPushButton(QStringLiteral("..."), this);
    nwBtn->setObjectName(QStringLiteral("NachweisordnerBtn"));
    nw->addWidget(m_nachweisordner, 1);
    nw->addWidget(nwBtn);
    l->addLayout(nw);
    l->addWidget(new QLabel(QStringLiteral("Es wird empfohlen, alle Dokumente in dem zugewiesenen Nachweisordner abzulegen "
                                           "(siehe oben)."),
                            this));
    auto* sicherung = new QLabel(QStringLiteral("Alle Dokumente werden dann unter Sonstiges - Nachweise sichern mit in die "
                                                "Datensicherung gesichert."),
                                 this);
    sicherung->setWordWrap(true);
    l->addWidget(sicherung);
    l->addWidget(new QLabel(QStringLiteral("Die den Nachweisen zugeordnete Dokumente befinden sich aktuell in folgenden Ordnern:"), this));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("OrdnerListe"));
    l->addWidget(m_liste, 1);
    l->addWidget(new QLabel(QStringLiteral("Ordner verschieben?"), this));
    auto* g = new QGridLayout;
    m_quelle = new QLabel(this);
    m_quelle->setObjectName(QStringLiteral("QuelleLabel"));
    m_ziel = new QLabel(this);
    m_ziel->setObjectName(QStringLiteral("ZielLabel"));
    auto* zielBtn = new QPushButton(QStringLiteral("Zielordner auswählen"), this);
    zielBtn->setObjectName(QStringLiteral("ZielBtn"));
    g->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    g->addWidget(m_quelle, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    g->addWidget(m_ziel, 1, 1);
    g->addWidget(zielBtn, 1, 2);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    m_verschiebenBtn = new QPushButton(QStringLiteral("Ausgewählten Ordner verschieben"), this);
    m_verschiebenBtn->setObjectName(QStringLiteral("VerschiebenBtn"));
    l->addWidget(m_verschiebenBtn);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->hide();
    m_fortschritt = new QProgressBar(this);
    m_fortschritt->setObjectName(QStringLiteral("ProgressBar"));
    m_fortschritt->hide();
    l->addWidget(m_status);
    l->addWidget(m_fortschritt);
    auto* unten = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("ZurueckBtn"));
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("HilfeBtn"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    unten->addStretch();
    unten->addWidget(zurueck);
    unten->addWidget(hilfe);
    l->addLayout(unten);

    connect(nwBtn, &QPushButton::clicked, this, [this] { nachweisordnerWaehlen(); });
    connect(zielBtn, &QPushButton::clicked, this, [this] { zielWaehlen(); });
    connect(m_verschiebenBtn, &QPushButton::clicked, this, [this] { verschieben(); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(517); });
    connect(m_liste, &QListWidget::currentTextChanged, m_quelle, &QLabel::setText);
    ordnerLaden();
}

void TDokumentenordnerDlg::showEvent(QShowEvent* e)
{
    m_verschoben = false;
    QDialog::showEvent(e);
}

void TDokumentenordnerDlg::ordnerLaden()
{
    m_liste->clear();
    m_liste->addItems(D::ordnerListe(m_db));
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
    else
        m_quelle->clear();
}

void TDokumentenordnerDlg::nachweisordnerWaehlen()
{
    QString ordner;
    if (!TVarsRoutines::SelectFolder(kTitel, NachweisPfad, true, ordner))
        return;
    NachweisPfad = ordner;
    m_nachweisordner->setText(ordner);
    IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).writeString(QStringLiteral("Voreinstellungen"), QStringLiteral("NACHWEISPFAD"), ordner);
}

void TDokumentenordnerDlg::zielWaehlen()
{
    QString ordner;
    if (TVarsRoutines::SelectFolder(kTitel, NachweisPfad, true, ordner))
        m_ziel->setText(ordner);
}

void TDokumentenordnerDlg::verschieben()
{
    QString quelle = m_liste->currentItem() ? m_liste->currentItem()->text() : QString();
    QString ziel = m_ziel->text();
    const QString nein = D::pruefen(m_liste->count() > 0, quelle, ziel);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    const QList<D::Kandidat> liste = D::kandidaten(m_db, quelle);
    if (liste.isEmpty()) {
        MsgDlg(D::kMsgNichtMehrDa, MsgKind::Information);
        return;
    }
    if (MsgDlg(D::frage(int(liste.size()), quelle, ziel), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_verschoben = true;
    m_verschiebenBtn->hide();
    m_status->show();
    m_fortschritt->setRange(0, int(liste.size()));
    m_fortschritt->setValue(0);
    m_fortschritt->show();
    auto aufraeumen = [this] {
        m_fortschritt->hide();
        m_status->hide();
        m_verschiebenBtn->show();
        QApplication::restoreOverrideCursor();
    };
    D::Ergebnis e;
    try {
        e = D::verschieben(m_db, liste, ziel, {}, [this](int n, const QString& name) {
            m_status->setText(QStringLiteral("Verschiebe: ") + name);
            m_fortschritt->setValue(n);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        aufraeumen();
        ordnerLaden();
        throw;
    }
    aufraeumen();
    MsgDlg(D::ergebnisText(int(liste.size()), e.verschoben), MsgKind::Information);
    if (!e.fehler.isEmpty())
        MsgDlg(e.fehler, MsgKind::Error);
    ordnerLaden();
}

}
