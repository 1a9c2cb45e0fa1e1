// "Themen": the agenda of the current owners' meeting, a tree of main items and
// sub-items, each with a short description, a formatted description and its
// switches. Every command is stored at once; the item in work is stored when the
// user saves it or moves to another item.
#pragma once
#include "settlements/Versammlungen.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class Database;
class Einzugslineal;

class TVersThemenDlg : public QDialog {
    Q_OBJECT
public:
    // The meeting is the current one (AktuelleVersammlung).
    explicit TVersThemenDlg(Database& db, QWidget* parent = nullptr);

    void TVFuellen(int knotenIndex);
    void sbThHzfClick();
    void sbUThhzfClick();
    void spLoeschenClick();
    void verschieben(int richtung); // SpeedButton1 up (-1), SpeedButton2 down (+1)
    void OKBtnClick();
    void ToolButton5Click();

    // The identity of the highlighted item, 0 when none.
    int markiertesThema() const;
    void markieren(int themaId);
    QTreeWidget* baum() const { return m_baum; }
    QTextEdit* beschreibung() const { return m_text; }

private:
    void TreeView1Change();
    void DBEdit1Exit();
    void DBCheckBox1Click();
    void themaLaden(int id);
    bool themaGeaendert() const;
    void editorAnzeigen();
    void zeichenFormat(const std::function<void(QTextCharFormat&)>& aendern);

    Database& m_db;
    int m_onr = 0;
    int m_vernr = 0;
    Versammlungen::Thema m_thema; // the item in work as loaded
    bool m_laedt = false;

    QLabel* m_kopf = nullptr;
    QTreeWidget* m_baum = nullptr;
    QLineEdit* m_kurzbez = nullptr;
    QCheckBox* m_abstimmung = nullptr;
    QCheckBox* m_impbeschl = nullptr;
    QCheckBox* m_doppqual = nullptr;
    QTextEdit* m_text = nullptr;
    QFontComboBox* m_schrift = nullptr;
    QSpinBox* m_groesse = nullptr;
    QToolButton* m_fett = nullptr;
    QToolButton* m_kursiv = nullptr;
    QToolButton* m_unterstrichen = nullptr;
    QToolButton* m_links = nullptr;
    QToolButton* m_mitte = nullptr;
    QToolButton* m_rechts = nullptr;
    QToolButton* m_aufzaehlung = nullptr;
    Einzugslineal* m_lineal = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_zeichen = nullptr;
    QPushButton* m_hoch = nullptr;
    QPushButton* m_runter = nullptr;
};

}
