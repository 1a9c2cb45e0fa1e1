#include "settlements/ui/TAntSaveDlg.h"

#include "core/Messages.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TAntSaveDlg::TAntSaveDlg(Database& db, int onr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
    , m_onr(onr)
{
    setObjectName(QStringLiteral("AntSaveDlg"));
    setWindowTitle(QStringLiteral("Anteile und Zählerstände speichern"));
    auto* v = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Mit Domvira können Sie mehrere Wirtschaftsjahre (WS) bearbeiten. \n"
                                           "Speichern Sie am Ende eines WS die Anteile und Zählerstände ab. \n"
                                           "Damit können Sie diese Daten zu einem späteren Zeitpunkt wieder laden\n"
                                           "und ggf. erneut Abrechnungen für das frühere WS erstellen."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    v->addWidget(text);
    auto* zeile = new QHBoxLayout;
    auto* unter = new QLabel(QStringLiteral("Speichern unter: "), this);
    unter->setObjectName(QStringLiteral("Label2"));
    auto* praefix = new QLabel(QString::number(onr) + QStringLiteral(" - "), this);
    praefix->setObjectName(QStringLiteral("HausLabel"));
    m_name = Fensterteile::edit(this, QStringLiteral("BezEdit"), Zaehlerstaende::kSicherungNameLaenge);
    zeile->addWidget(unter);
    zeile->addWidget(praefix);
    zeile->addWidget(m_name, 1);
    v->addLayout(zeile);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    QPushButton* abbruch =
        Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    v->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, &TAntSaveDlg::OKBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(146); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The default name: the year the house's settlement period ends in.
    const QDate bis = m_db.scalar(QStringLiteral("select BKBIS from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toDate();
    m_name->setText(bis.isValid() ? QStringLiteral("Jahr ") + QString::number(bis.year()) : QString());
    m_name->selectAll();
    m_name->setFocus();
}

QString TAntSaveDlg::name() const
{
    return m_name->text().trimmed();
}

QString TAntSaveDlg::bez() const
{
    return Zaehlerstaende::sicherungsName(m_onr, name());
}

void TAntSaveDlg::OKBtnClick()
{
    if (name().isEmpty()) {
        TaskMsgDlg(QStringLiteral("Bitte eine Bezeichnung eingeben."), {}, TaskOK, MsgKind::Information);
        m_name->setFocus();
        return;
    }
    m_ueberschreiben = false;
    if (Zaehlerstaende::sicherungVorhanden(m_db, m_onr, bez())) {
        if (TaskMsgDlg(QStringLiteral("Sicherung überschreiben?"), {}, TaskYes | TaskNo, MsgKind::Confirmation,
                       QStringLiteral("Eine Sicherung mit dieser Bezeichnung ist bereits vorhanden."))
            != mrYes)
            return;
        m_ueberschreiben = true;
    }
    accept();
}

bool TAntSaveDlg::Ausfuehren(Database& db, int onr, QWidget* parent)
{
    TAntSaveDlg dlg(db, onr, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    bool gespeichert = false;
    Fensterteile::ausfuehren(parent, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Cursor {
            ~Cursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        // The old snapshot goes only together with the new one.
        UnitOfWork uow(db);
        if (dlg.ueberschreiben())
            Zaehlerstaende::sicherungLoeschen(db, onr, dlg.bez());
        Zaehlerstaende::AnteileZaehlerstaendeSichern(db, onr, dlg.bez());
        uow.commit();
        gespeichert = true;
    });
    if (gespeichert)
        MsgDlg(QStringLiteral("Die Anteile und Zählerstände aller Wohnungen wurden unter der Bezeichnung \"%1\" gespeichert.").arg(dlg.name()),
               MsgKind::Information);
    return gespeichert;
}

}
