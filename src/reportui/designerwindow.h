#pragma once

#include "reportobject.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;

namespace vexa {

class DesignCanvas;
class DesignDocument;
class DesignRuler;
class PaperScrollArea;
class PropertyPanel;
class Report;

// The report designer: the page with rulers, the property panel, and the
// menus and tool bar for saving, editing, inserting, aligning and zooming.
// It edits the report it is given through a DesignDocument. Ctrl+S writes
// the template to the file the report came from; closing with unsaved
// changes asks whether to save them.
class DesignerWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DesignerWindow(Report &report, QWidget *parent = nullptr);

    DesignDocument *document() const { return m_document; }
    DesignCanvas *canvas() const { return m_canvas; }
    PaperScrollArea *view() const { return m_view; }

    // Saves the template; a failure is shown and false returned.
    bool save();
    // Asks to save unsaved changes before closing.
    void reject() override;

private:
    void buildMenus(QMenu *file, QMenu *edit, QMenu *insert, QMenu *arrange, QMenu *view);
    QAction *action(QMenu *menu, const QString &name, const QString &text, const QKeySequence &key = {});
    void saveAs();
    void pageSettings();
    void copy();
    void paste();
    void insert(ReportObject::Kind kind);
    void insertPicture();
    void updateActions();
    void showTitle();

    DesignDocument *m_document;
    DesignCanvas *m_canvas;
    PaperScrollArea *m_view;
    DesignRuler *m_horizontalRuler;
    DesignRuler *m_verticalRuler;
    PropertyPanel *m_panel;
    QLabel *m_pointer;
    QLabel *m_status;
};

} // namespace vexa
