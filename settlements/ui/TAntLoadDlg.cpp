#include "settlements/ui/TAntLoadDlg.h"

#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {

struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

}

TAntLoadDlg::TAntLoadDlg(Database& db, int onr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
    , m_onr(onr)
{
    setObjectName(QStringLiteral("AntLoadDlg"));
    setWindowTitle(QStringLiteral("Anteile und Zählerstände laden"));
    auto* v = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Mit Domvira können Sie mehrere Wirtschaftsjahre (WS) bearbeiten. \n"
                                           "Sie können gespeicherte Anteile und Zählerstände für ein anderes\n"
                                           "WS laden. Dabei werden die aktuellen Anteile und Zählerstände \n"
                                           "überschrieben! Klicken Sie auf \"Abbruch\" und speichern Sie diese zuerst ab, \n"
                                           "wenn noch nicht gespeichert."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    v->addWidget(text);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    m_liste->addItems(Zaehlerstaende::sicherungen(db, onr));
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
    v->addWidget(m_liste);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    QPushButton* laden = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Laden"), QKeySequence(QStringLiteral("Ctrl+L")));
    QPushButton* loeschen =
        Fensterteile::barButton(bar, this, QStringLiteral("BitBtnDel"), QStringLiteral("Lö&schen"), QKeySequence(QStringLiteral("Ctrl+S")));
    QPushButton* schliessen =
        Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Schließen"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    v->addLayout(bar);
    connect(laden, &QPushButton::clicked, this, &TAntLoadDlg::OKBtnClick);
    connect(loeschen, &QPushButton::clicked, this, &TAntLoadDlg::BitBtnDelClick);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(147); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &TAntLoadDlg::OKBtnClick);
    setMinimumWidth(440);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList TAntLoadDlg::namen() const
{
    QStringList n;
    for (int i = 0; i < m_liste->count(); ++i)
        n << m_liste->item(i)->text();
    return n;
}

QString TAntLoadDlg::gewaehlt() const
{
    const QListWidgetItem* i = m_liste->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

void TAntLoadDlg::waehlen(const QString& bez)
{
    m_liste->clearSelection();
    m_liste->setCurrentItem(nullptr);
    for (int i = 0; i < m_liste->count(); ++i)
        if (m_liste->item(i)->text() == bez)
            m_liste->setCurrentRow(i);
}

void TAntLoadDlg::OKBtnClick()
{
    if (m_liste->count() == 0) {
        TaskMsgDlg(QStringLiteral("Laden nicht möglich."), QStringLiteral("Für dieses Haus wurden noch keine Anteile und Zählerstände gespeichert."),
                   TaskOK, MsgKind::Information);
        return;
    }
    if (gewaehlt().isEmpty()) {
        TaskMsgDlg(QStringLiteral("Laden nicht möglich."), QStringLiteral("Bitte wählen Sie einen Eintrag in der Liste aus."), TaskOK,
                   MsgKind::Information);
        return;
    }
    accept();
}

void TAntLoadDlg::BitBtnDelClick()
{
    const QString bez = gewaehlt();
    if (bez.isEmpty()) {
        TaskMsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), {}, TaskOK, MsgKind::Information);
        return;
    }
    if (TaskMsgDlg(bez + QStringLiteral(" wirklich löschen?"), QStringLiteral("Löscht die Anteile und Zählerstände der gewählten Sicherung."),
                   TaskYes | TaskNo, MsgKind::Confirmation)
        != mrYes)
        return;
    bool geloescht = false;
    Fensterteile::ausfuehren(this, [&] {
        UnitOfWork uow(m_db);
        Zaehlerstaende::sicherungLoeschen(m_db, m_onr, bez);
        uow.commit();
        geloescht = true;
    });
    if (geloescht)
        delete m_liste->takeItem(m_liste->currentRow());
}

bool TAntLoadDlg::Ausfuehren(Database& db, int onr, QWidget* parent, const std::function<void()>& schluesselReparieren)
{
    TAntLoadDlg dlg(db, onr, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const QString bez = dlg.gewaehlt();
    bool geladen = false;
    Fensterteile::ausfuehren(parent, [&] {
        Sanduhr s;
        UnitOfWork uow(db);
        Zaehlerstaende::AnteileZaehlerstaendeLaden(db, onr, bez);
        uow.commit();
        geladen = true;
    });
    if (!geladen)
        return false;
    Fensterteile::ausfuehren(parent, [&] {
        Sanduhr s;
        if (schluesselReparieren)
            schluesselReparieren();
    });
    MsgDlg(QStringLiteral("Anteile und Zählerstände \"%1\" wurden geladen und aktualisiert.").arg(bez), MsgKind::Information);
    return true;
}

}
