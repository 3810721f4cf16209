<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name />
    <message id="kvted-cmd-globrepl">
        <source>Global replace</source>
        <translation>Global replace</translation>
    </message>
    <message id="kvted-cmd-stdscheck">
        <source>Standards check</source>
        <translation>Standards check</translation>
    </message>
    <message id="kvted-cmd-spellcheck">
        <source>Spelling check</source>
        <translation>Spelling check</translation>
    </message>
    <message id="kvted-cmd-dropspecs">
        <source>Drop spec notes</source>
        <translation>Drop spec notes</translation>
    </message>
    <message id="kvted-cmd-dropoptions">
        <source>Drop options</source>
        <translation>Drop options</translation>
    </message>
    <message id="kvted-cmd-reformat">
        <source>Reformat</source>
        <translation>Reformat</translation>
    </message>
    <message id="kvted-cmd-renumber">
        <source>Renumber</source>
        <translation>Renumber</translation>
    </message>
    <message id="kvted-cmd-separate">
        <source>Separate</source>
        <translation>Separate</translation>
    </message>
    <message id="kvted-cmd-unseparate">
        <source>Unseparate</source>
        <translation>Unseparate</translation>
    </message>
    <message id="kvted-menu-file">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="kvted-save">
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message id="kvted-save-close">
        <source>Save and &amp;Close</source>
        <translation>Save and &amp;Close</translation>
    </message>
    <message id="kvted-save-as">
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message id="kvted-print">
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message id="kvted-print-pdf">
        <source>Print to P&amp;DF...</source>
        <translation>Print to P&amp;DF...</translation>
    </message>
    <message id="kvted-print-pdf-title">
        <source>Print to PDF</source>
        <translation>Print to PDF</translation>
    </message>
    <message id="kvted-printed-pdf">
        <source>The section was printed to %1.</source>
        <translation>The section was printed to %1.</translation>
    </message>
    <message id="kvted-close">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="kvted-menu-edit">
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="kvted-undo">
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message id="kvted-redo">
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message id="kvted-cut">
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message id="kvted-copy">
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message id="kvted-paste">
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message id="kvted-select-all">
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="kvted-find">
        <source>&amp;Find...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message id="kvted-find-next">
        <source>Find &amp;Next</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message id="kvted-find-previous">
        <source>Find Pre&amp;vious</source>
        <translation>Find Pre&amp;vious</translation>
    </message>
    <message id="kvted-replace">
        <source>R&amp;eplace...</source>
        <translation>R&amp;eplace...</translation>
    </message>
    <message id="kvted-goto">
        <source>&amp;Go to Line...</source>
        <translation>&amp;Go to Line...</translation>
    </message>
    <message id="kvted-menu-format">
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message id="kvted-bold">
        <source>&amp;Bold</source>
        <translation>&amp;Bold</translation>
    </message>
    <message id="kvted-underline">
        <source>&amp;Underline</source>
        <translation>&amp;Underline</translation>
    </message>
    <message id="kvted-level-up">
        <source>Level &amp;Up	Tab</source>
        <translation>Level &amp;Up	Tab</translation>
    </message>
    <message id="kvted-level-down">
        <source>Level &amp;Down	Shift+Tab</source>
        <translation>Level &amp;Down	Shift+Tab</translation>
    </message>
    <message id="kvted-find-label">
        <source>Find:</source>
        <translation>Find:</translation>
    </message>
    <message id="kvted-find-tip">
        <source>Text to find in the section</source>
        <translation>Text to find in the section</translation>
    </message>
    <message id="kvted-find-prev-button">
        <source>&amp;Previous</source>
        <translation>&amp;Previous</translation>
    </message>
    <message id="kvted-find-next-button">
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message id="kvted-match-case">
        <source>Match &amp;case</source>
        <translation>Match &amp;case</translation>
    </message>
    <message id="kvted-find-close">
        <source>Close the find bar (Esc)</source>
        <translation>Close the find bar (Esc)</translation>
    </message>
    <message id="kvted-replace-label">
        <source>Replace with:</source>
        <translation>Replace with:</translation>
    </message>
    <message id="kvted-replace-tip">
        <source>Text that replaces what is found</source>
        <translation>Text that replaces what is found</translation>
    </message>
    <message id="kvted-replace-button">
        <source>&amp;Replace</source>
        <translation>&amp;Replace</translation>
    </message>
    <message id="kvted-replace-all-button">
        <source>Replace &amp;All</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message id="kvted-find-wrapped">
        <source>Search went on from the other end of the section.</source>
        <translation>Search went on from the other end of the section.</translation>
    </message>
    <message id="kvted-not-found">
        <source>"%1" was not found in the section.</source>
        <translation>"%1" was not found in the section.</translation>
    </message>
    <message id="kvted-replaced" numerus="yes">
        <source>%n replacement(s) made.</source>
        <translation><numerusform>%n replacement made.</numerusform><numerusform>%n replacements made.</numerusform></translation>
    </message>
    <message id="kvted-goto-title">
        <source>Go to Line</source>
        <translation>Go to Line</translation>
    </message>
    <message id="kvted-goto-label">
        <source>Line (1 to %1):</source>
        <translation>Line (1 to %1):</translation>
    </message>
    <message id="kvted-cannot-open">
        <source>Cannot open the section file %1: %2</source>
        <translation>Cannot open the section file %1: %2</translation>
    </message>
    <message id="kvted-bad-char-line">
        <source>Line %1 holds the character "%2", which is not in the section's DOS character set. Remove it before saving.</source>
        <translation>Line %1 holds the character "%2", which is not in the section's DOS character set. Remove it before saving.</translation>
    </message>
    <message id="kvted-line-too-long">
        <source>Line %1 is longer than 160 characters. Shorten it before saving.</source>
        <translation>Line %1 is longer than 160 characters. Shorten it before saving.</translation>
    </message>
    <message id="kvted-cannot-save">
        <source>The section could not be saved to %1: %2</source>
        <translation>The section could not be saved to %1: %2</translation>
    </message>
    <message id="kvted-reply-failed">
        <source>The section was written to %1, but the workbench could not be told. Keep the window open and save again, or save to a file of your choice.</source>
        <translation>The section was written to %1, but the workbench could not be told. Keep the window open and save again, or save to a file of your choice.</translation>
    </message>
    <message id="kvted-saved">
        <source>Saved.</source>
        <translation>Saved.</translation>
    </message>
    <message id="kvted-save-as-title">
        <source>Save Section As</source>
        <translation>Save Section As</translation>
    </message>
    <message id="kvted-saved-to">
        <source>Saved to %1.</source>
        <translation>Saved to %1.</translation>
    </message>
    <message id="kvted-unsaved">
        <source>The section %1 has changes that are not saved.</source>
        <translation>The section %1 has changes that are not saved.</translation>
    </message>
    <message id="kvted-unsaved-info">
        <source>Save keeps them, Discard drops them, Cancel goes back to editing.</source>
        <translation>Save keeps them, Discard drops them, Cancel goes back to editing.</translation>
    </message>
    <message id="kvted-print-bad-char">
        <source>The section holds a character that cannot be printed.</source>
        <translation>The section holds a character that cannot be printed.</translation>
    </message>
    <message id="kvted-pdf-failed">
        <source>The PDF file %1 could not be written.</source>
        <translation>The PDF file %1 could not be written.</translation>
    </message>
    <message id="kvted-no-printer">
        <source>No printer is set up on this computer. You can print the section to a PDF file instead (File &gt; Print to PDF).</source>
        <translation>No printer is set up on this computer. You can print the section to a PDF file instead (File &gt; Print to PDF).</translation>
    </message>
    <message id="kvted-print-title">
        <source>Print Section</source>
        <translation>Print Section</translation>
    </message>
    <message id="kvted-print-failed">
        <source>The section could not be printed: the printer did not start.</source>
        <translation>The section could not be printed: the printer did not start.</translation>
    </message>
    <message id="kvted-no-printer-command">
        <source>The section %1 could not be printed: no printer is set up on this computer. Set up a printer, or print to a PDF file with File &gt; Print to PDF.</source>
        <translation>The section %1 could not be printed: no printer is set up on this computer. Set up a printer, or print to a PDF file with File &gt; Print to PDF.</translation>
    </message>
    <message id="kvted-not-available">
        <source>%1 (%2) is not available yet in this editor. The section is open for editing by hand.</source>
        <translation>%1 (%2) is not available yet in this editor. The section is open for editing by hand.</translation>
    </message>
    <message id="kvted-shutdown-unsaved">
        <source>The workbench closed section %1 while it had unsaved changes.</source>
        <translation>The workbench closed section %1 while it had unsaved changes.</translation>
    </message>
    <message id="kvted-link-lost">
        <source>The workbench is no longer connected to section %1.</source>
        <translation>The workbench is no longer connected to section %1.</translation>
    </message>
    <message id="kvted-rescue-info">
        <source>Your text is still here. Save it to a file of your choice so that nothing is lost, or discard it. Cancel keeps the window open.</source>
        <translation>Your text is still here. Save it to a file of your choice so that nothing is lost, or discard it. Cancel keeps the window open.</translation>
    </message>
    <message id="kvted-title-project">
        <source>%1 of Project %2</source>
        <translation>%1 of Project %2</translation>
    </message>
    <message id="kvted-title-unlinked">
        <source> (not connected to the workbench)</source>
        <translation> (not connected to the workbench)</translation>
    </message>
    <message id="kvted-status-pos">
        <source>Line %1, Col %2</source>
        <translation>Line %1, Col %2</translation>
    </message>
    <message id="kvted-status-level">
        <source>Level %1</source>
        <translation>Level %1</translation>
    </message>
    <message id="kvted-status-untabbed">
        <source>Untabbed</source>
        <translation>Untabbed</translation>
    </message>
    <message id="kvted-status-header">
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message id="kvted-char-tab">
        <source>tab</source>
        <translation>tab</translation>
    </message>
    <message id="kvted-refused-char">
        <source>The character "%1" (U+%2) is not in the section's DOS character set and was not inserted.</source>
        <translation>The character "%1" (U+%2) is not in the section's DOS character set and was not inserted.</translation>
    </message>
    <message id="kvted-line-full">
        <source>A section line holds at most 160 characters; this line is full.</source>
        <translation>A section line holds at most 160 characters; this line is full.</translation>
    </message>
    <message id="kvted-menu-tools">
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message id="kvted-op-dropspecs">
        <source>Drop &amp;Spec Notes...</source>
        <translation>Drop &amp;Spec Notes...</translation>
    </message>
    <message id="kvted-op-bad-char">
        <source>Line %1 holds a character outside the section's character set; the operation was not run.</source>
        <translation>Line %1 holds a character outside the section's character set; the operation was not run.</translation>
    </message>
    <message id="kvted-dropspecs-none">
        <source>The section has no spec notes; nothing was changed.</source>
        <translation>The section has no spec notes; nothing was changed.</translation>
    </message>
    <message id="kvted-dropspecs-summary">
        <source>Spec notes to remove: %1 (%2 lines). Check them below; the text is changed only when you choose Remove.</source>
        <translation>Spec notes to remove: %1 (%2 lines). Check them below; the text is changed only when you choose Remove.</translation>
    </message>
    <message id="kvted-dropspecs-apply">
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message id="kvted-op-cancelled">
        <source>Nothing was changed.</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message id="kvted-dropspecs-done">
        <source>Spec notes removed: %1 (%2 lines). Undo (Ctrl+Z) brings them back; save when you are satisfied.</source>
        <translation>Spec notes removed: %1 (%2 lines). Undo (Ctrl+Z) brings them back; save when you are satisfied.</translation>
    </message>
    <message id="kvted-preview-tip">
        <source>Lines marked − are taken out of the section, lines marked + are put in. Undo (Ctrl+Z) brings everything back.</source>
        <translation>Lines marked − are taken out of the section, lines marked + are put in. Undo (Ctrl+Z) brings everything back.</translation>
    </message>
    <message id="kvted-op-globrepl">
        <source>&amp;Global Replace...</source>
        <translation>&amp;Global Replace...</translation>
    </message>
    <message id="kvted-globrepl-find-tip">
        <source>Text to find everywhere in the section</source>
        <translation>Text to find everywhere in the section</translation>
    </message>
    <message id="kvted-globrepl-replace-tip">
        <source>Text that takes the place of every match (empty removes the matches)</source>
        <translation>Text that takes the place of every match (empty removes the matches)</translation>
    </message>
    <message id="kvted-globrepl-find">
        <source>&amp;Find:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message id="kvted-globrepl-replace">
        <source>Replace &amp;with:</source>
        <translation>Replace &amp;with:</translation>
    </message>
    <message id="kvted-globrepl-case">
        <source>Match &amp;case</source>
        <translation>Match &amp;case</translation>
    </message>
    <message id="kvted-globrepl-case-tip">
        <source>Upper and lower case must match as typed</source>
        <translation>Upper and lower case must match as typed</translation>
    </message>
    <message id="kvted-globrepl-words">
        <source>Wh&amp;ole words</source>
        <translation>Wh&amp;ole words</translation>
    </message>
    <message id="kvted-globrepl-words-tip">
        <source>Only matches that are not part of a longer word</source>
        <translation>Only matches that are not part of a longer word</translation>
    </message>
    <message id="kvted-globrepl-header">
        <source>&amp;Header lines too</source>
        <translation>&amp;Header lines too</translation>
    </message>
    <message id="kvted-globrepl-header-tip">
        <source>Also replace in the header block at the top of the section</source>
        <translation>Also replace in the header block at the top of the section</translation>
    </message>
    <message id="kvted-globrepl-apply">
        <source>Replace &amp;All</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message id="kvted-globrepl-empty">
        <source>Type the text to find.</source>
        <translation>Type the text to find.</translation>
    </message>
    <message id="kvted-globrepl-count">
        <source>Matches: %1 on %2 lines.</source>
        <translation>Matches: %1 on %2 lines.</translation>
    </message>
    <message id="kvted-globrepl-too-long">
        <source> Lines left as they are because they would pass 160 characters: %1.</source>
        <translation> Lines left as they are because they would pass 160 characters: %1.</translation>
    </message>
    <message id="kvted-globrepl-done">
        <source>Replaced %1 matches on %2 lines. Undo (Ctrl+Z) brings the old text back; save when you are satisfied.</source>
        <translation>Replaced %1 matches on %2 lines. Undo (Ctrl+Z) brings the old text back; save when you are satisfied.</translation>
    </message>
    <message id="kvted-op-renumber">
        <source>Re&amp;number...</source>
        <translation>Re&amp;number...</translation>
    </message>
    <message id="kvted-renumber-reference">
        <source>Line %1: "%2" names the article now numbered %3: %4</source>
        <translation>Line %1: "%2" names the article now numbered %3: %4</translation>
    </message>
    <message id="kvted-renumber-no-room">
        <source>Line %1: the title keeps its number; the margin has no room for the new one: %2</source>
        <translation>Line %1: the title keeps its number; the margin has no room for the new one: %2</translation>
    </message>
    <message id="kvted-renumber-none">
        <source>The articles and paragraphs are numbered in order; nothing was changed.</source>
        <translation>The articles and paragraphs are numbered in order; nothing was changed.</translation>
    </message>
    <message id="kvted-renumber-summary">
        <source>Article numbers to change: %1; paragraph numbers to change: %2. References to check afterwards: %3.</source>
        <translation>Article numbers to change: %1; paragraph numbers to change: %2. References to check afterwards: %3.</translation>
    </message>
    <message id="kvted-renumber-apply">
        <source>&amp;Renumber</source>
        <translation>&amp;Renumber</translation>
    </message>
    <message id="kvted-renumber-remarks">
        <source>Check these lines by hand; they are not changed:</source>
        <translation>Check these lines by hand; they are not changed:</translation>
    </message>
    <message id="kvted-renumber-done">
        <source>Renumbered: %1 articles, %2 paragraphs. References to check: %3. Undo (Ctrl+Z) brings the old numbers back.</source>
        <translation>Renumbered: %1 articles, %2 paragraphs. References to check: %3. Undo (Ctrl+Z) brings the old numbers back.</translation>
    </message>
    <message id="kvted-op-separate-y">
        <source>Se&amp;parate Titles, Blank Line After...</source>
        <translation>Se&amp;parate Titles, Blank Line After...</translation>
    </message>
    <message id="kvted-op-separate-n">
        <source>Separate Titles, No &amp;Blank Line...</source>
        <translation>Separate Titles, No &amp;Blank Line...</translation>
    </message>
    <message id="kvted-op-unseparate">
        <source>&amp;Join Titles to Their Paragraphs...</source>
        <translation>&amp;Join Titles to Their Paragraphs...</translation>
    </message>
    <message id="kvted-separate-none">
        <source>No article title shares its lines with a paragraph; nothing was changed.</source>
        <translation>No article title shares its lines with a paragraph; nothing was changed.</translation>
    </message>
    <message id="kvted-separate-summary">
        <source>Titles to put on lines of their own: %1.</source>
        <translation>Titles to put on lines of their own: %1.</translation>
    </message>
    <message id="kvted-separate-apply">
        <source>&amp;Separate</source>
        <translation>&amp;Separate</translation>
    </message>
    <message id="kvted-separate-done">
        <source>Titles separated: %1. Undo (Ctrl+Z) brings the two-column layout back.</source>
        <translation>Titles separated: %1. Undo (Ctrl+Z) brings the two-column layout back.</translation>
    </message>
    <message id="kvted-unseparate-not-fitting">
        <source> Titles left on their own lines because they do not fit the margin: %1.</source>
        <translation> Titles left on their own lines because they do not fit the margin: %1.</translation>
    </message>
    <message id="kvted-unseparate-none">
        <source>No title on lines of its own can join its paragraph; nothing was changed.</source>
        <translation>No title on lines of its own can join its paragraph; nothing was changed.</translation>
    </message>
    <message id="kvted-unseparate-summary">
        <source>Titles to join to their first paragraph: %1.</source>
        <translation>Titles to join to their first paragraph: %1.</translation>
    </message>
    <message id="kvted-unseparate-apply">
        <source>&amp;Join</source>
        <translation>&amp;Join</translation>
    </message>
    <message id="kvted-unseparate-done">
        <source>Titles joined to their paragraphs: %1. Undo (Ctrl+Z) puts them back on their own lines.</source>
        <translation>Titles joined to their paragraphs: %1. Undo (Ctrl+Z) puts them back on their own lines.</translation>
    </message>
    <message id="kvted-op-dropoptions">
        <source>Drop &amp;Options...</source>
        <translation>Drop &amp;Options...</translation>
    </message>
    <message id="kvted-dropoptions-none">
        <source>The section has no option fields left; nothing was changed.</source>
        <translation>The section has no option fields left; nothing was changed.</translation>
    </message>
    <message id="kvted-dropoptions-done">
        <source>Option fields kept without brackets: %1; removed: %2. Undo (Ctrl+Z) brings them back.</source>
        <translation>Option fields kept without brackets: %1; removed: %2. Undo (Ctrl+Z) brings them back.</translation>
    </message>
    <message id="kvted-dropoptions-summary">
        <source>Option fields in the section: %1. Choose for each whether to keep its text (the brackets go) or to remove it; fields you leave stay as they are.</source>
        <translation>Option fields in the section: %1. Choose for each whether to keep its text (the brackets go) or to remove it; fields you leave stay as they are.</translation>
    </message>
    <message id="kvted-dropoptions-col-line">
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message id="kvted-dropoptions-col-field">
        <source>Option field</source>
        <translation>Option field</translation>
    </message>
    <message id="kvted-dropoptions-col-choice">
        <source>Choice</source>
        <translation>Choice</translation>
    </message>
    <message id="kvted-dropoptions-leave">
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
    <message id="kvted-dropoptions-keep">
        <source>Keep text</source>
        <translation>Keep text</translation>
    </message>
    <message id="kvted-dropoptions-remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="kvted-dropoptions-choice-tip">
        <source>Leave the field as it is, keep its text without the brackets, or remove it</source>
        <translation>Leave the field as it is, keep its text without the brackets, or remove it</translation>
    </message>
    <message id="kvted-dropoptions-rest">
        <source>Remove the &amp;Rest</source>
        <translation>Remove the &amp;Rest</translation>
    </message>
    <message id="kvted-dropoptions-rest-tip">
        <source>Every field still set to Leave is set to Remove</source>
        <translation>Every field still set to Leave is set to Remove</translation>
    </message>
    <message id="kvted-dropoptions-apply">
        <source>&amp;Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message id="kvted-op-reformat">
        <source>Re&amp;format Paragraphs...</source>
        <translation>Re&amp;format Paragraphs...</translation>
    </message>
    <message id="kvted-reformat-none">
        <source>Every paragraph is already wrapped to the line length; nothing was changed.</source>
        <translation>Every paragraph is already wrapped to the line length; nothing was changed.</translation>
    </message>
    <message id="kvted-reformat-summary">
        <source>Paragraphs to wrap again to %1 columns: %2.</source>
        <translation>Paragraphs to wrap again to %1 columns: %2.</translation>
    </message>
    <message id="kvted-reformat-apply">
        <source>Re&amp;format</source>
        <translation>Re&amp;format</translation>
    </message>
    <message id="kvted-reformat-done">
        <source>Paragraphs wrapped again: %1. Undo (Ctrl+Z) brings the old lines back.</source>
        <translation>Paragraphs wrapped again: %1. Undo (Ctrl+Z) brings the old lines back.</translation>
    </message>
    <message id="kvted-op-stdscheck">
        <source>S&amp;tandards Check...</source>
        <translation>S&amp;tandards Check...</translation>
    </message>
    <message id="kvted-stdscheck-nofile">
        <source>The list of current editions cannot be read: %1. Nothing was checked.</source>
        <translation>The list of current editions cannot be read: %1. Nothing was checked.</translation>
    </message>
    <message id="kvted-stdscheck-damaged">
        <source>The list of current editions %1 is damaged (%2). Nothing was checked.</source>
        <translation>The list of current editions %1 is damaged (%2). Nothing was checked.</translation>
    </message>
    <message id="kvted-stdscheck-none">
        <source>The section cites no standards; nothing was changed.</source>
        <translation>The section cites no standards; nothing was changed.</translation>
    </message>
    <message id="kvted-stdscheck-outdated">
        <source>out of date, current edition %1</source>
        <translation>out of date, current edition %1</translation>
    </message>
    <message id="kvted-stdscheck-withdrawn">
        <source>withdrawn</source>
        <translation>withdrawn</translation>
    </message>
    <message id="kvted-stdscheck-unknown">
        <source>not in the list of current editions</source>
        <translation>not in the list of current editions</translation>
    </message>
    <message id="kvted-stdscheck-allcurrent">
        <source>Standards cited: %1, all at their current edition; nothing was changed.</source>
        <translation>Standards cited: %1, all at their current edition; nothing was changed.</translation>
    </message>
    <message id="kvted-stdscheck-summary">
        <source>Standards cited: %1; out of date: %2, withdrawn: %3, unknown: %4. Update changes only the out-of-date editions.</source>
        <translation>Standards cited: %1; out of date: %2, withdrawn: %3, unknown: %4. Update changes only the out-of-date editions.</translation>
    </message>
    <message id="kvted-stdscheck-apply">
        <source>&amp;Update</source>
        <translation>&amp;Update</translation>
    </message>
    <message id="kvted-stdscheck-remarks">
        <source>References to check (line, designation, finding):</source>
        <translation>References to check (line, designation, finding):</translation>
    </message>
    <message id="kvted-stdscheck-done">
        <source>Editions brought up to date: %1; withdrawn or unknown left as written: %2. Undo (Ctrl+Z) brings the old editions back.</source>
        <translation>Editions brought up to date: %1; withdrawn or unknown left as written: %2. Undo (Ctrl+Z) brings the old editions back.</translation>
    </message>
    <message id="kvted-op-spelling">
        <source>Spe&amp;lling...</source>
        <translation>Spe&amp;lling...</translation>
    </message>
    <message id="kvted-op-spelling-marks">
        <source>&amp;Mark Misspelled Words</source>
        <translation>&amp;Mark Misspelled Words</translation>
    </message>
    <message id="kvted-op-spelling-marks-tip">
        <source>Underline the words that the dictionary does not know as you type</source>
        <translation>Underline the words that the dictionary does not know as you type</translation>
    </message>
    <message id="kvted-spell-no-french">
        <source>Spelling cannot be checked: no French dictionary is installed (Debian package hunspell-fr).</source>
        <translation>Spelling cannot be checked: no French dictionary is installed (Debian package hunspell-fr).</translation>
    </message>
    <message id="kvted-spell-no-english">
        <source>Spelling cannot be checked: no English dictionary is installed (Debian package hunspell-en-ca or hunspell-en-us).</source>
        <translation>Spelling cannot be checked: no English dictionary is installed (Debian package hunspell-en-ca or hunspell-en-us).</translation>
    </message>
    <message id="kvted-spell-personal-unreadable">
        <source>Spelling cannot be checked: your personal dictionary %1 cannot be read. Check its permissions.</source>
        <translation>Spelling cannot be checked: your personal dictionary %1 cannot be read. Check its permissions.</translation>
    </message>
    <message id="kvted-spell-none">
        <source>Spelling checked (%1): %2 words, all in the dictionary. Nothing was changed.</source>
        <translation>Spelling checked (%1): %2 words, all in the dictionary. Nothing was changed.</translation>
    </message>
    <message id="kvted-spell-done">
        <source>Spelling (%1): changed %2, ignored %3, added to your dictionary %4. Ctrl+Z undoes each change.</source>
        <translation>Spelling (%1): changed %2, ignored %3, added to your dictionary %4. Ctrl+Z undoes each change.</translation>
    </message>
    <message id="kvted-spell-context-tip">
        <source>The word in its line of the section</source>
        <translation>The word in its line of the section</translation>
    </message>
    <message id="kvted-spell-change-to">
        <source>Change &amp;to:</source>
        <translation>Change &amp;to:</translation>
    </message>
    <message id="kvted-spell-change-to-tip">
        <source>The word that takes the place of the one not in the dictionary</source>
        <translation>The word that takes the place of the one not in the dictionary</translation>
    </message>
    <message id="kvted-spell-suggestions">
        <source>&amp;Suggestions:</source>
        <translation>&amp;Suggestions:</translation>
    </message>
    <message id="kvted-spell-suggestions-tip">
        <source>Words of the dictionary close to the one found; Enter or a double-click changes to the chosen one</source>
        <translation>Words of the dictionary close to the one found; Enter or a double-click changes to the chosen one</translation>
    </message>
    <message id="kvted-spell-ignore">
        <source>&amp;Ignore</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message id="kvted-spell-ignore-tip">
        <source>Leave the word as it is here and go to the next one</source>
        <translation>Leave the word as it is here and go to the next one</translation>
    </message>
    <message id="kvted-spell-ignore-all">
        <source>I&amp;gnore All</source>
        <translation>I&amp;gnore All</translation>
    </message>
    <message id="kvted-spell-ignore-all-tip">
        <source>Leave the word as it is everywhere in this section until the editor ends</source>
        <translation>Leave the word as it is everywhere in this section until the editor ends</translation>
    </message>
    <message id="kvted-spell-add">
        <source>&amp;Add to Dictionary</source>
        <translation>&amp;Add to Dictionary</translation>
    </message>
    <message id="kvted-spell-add-tip">
        <source>Add the word to your personal dictionary; it is never marked again</source>
        <translation>Add the word to your personal dictionary; it is never marked again</translation>
    </message>
    <message id="kvted-spell-change">
        <source>&amp;Change</source>
        <translation>&amp;Change</translation>
    </message>
    <message id="kvted-spell-change-tip">
        <source>Put the word in the Change to field in its place (one undo step)</source>
        <translation>Put the word in the Change to field in its place (one undo step)</translation>
    </message>
    <message id="kvted-spell-change-all">
        <source>Change A&amp;ll</source>
        <translation>Change A&amp;ll</translation>
    </message>
    <message id="kvted-spell-change-all-tip">
        <source>Change the word everywhere it stands in the section (one undo step)</source>
        <translation>Change the word everywhere it stands in the section (one undo step)</translation>
    </message>
    <message id="kvted-spell-close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="kvted-spell-close-tip">
        <source>End the spelling check (Esc); the changes made stay and can be undone</source>
        <translation>End the spelling check (Esc); the changes made stay and can be undone</translation>
    </message>
    <message id="kvted-spell-complete">
        <source>The spelling check is complete.</source>
        <translation>The spelling check is complete.</translation>
    </message>
    <message id="kvted-spell-tally">
        <source>Changed: %1, ignored: %2, added to your dictionary: %3.</source>
        <translation>Changed: %1, ignored: %2, added to your dictionary: %3.</translation>
    </message>
    <message id="kvted-spell-not-found">
        <source>Not in the dictionary (%1), line %2:</source>
        <translation>Not in the dictionary (%1), line %2:</translation>
    </message>
    <message id="kvted-spell-no-suggestions">
        <source>(no suggestions)</source>
        <translation>(no suggestions)</translation>
    </message>
    <message id="kvted-spell-progress">
        <source>Places left to look at: %1. This word stands %2 time(s) from here on; Change All changes them all.</source>
        <translation>Places left to look at: %1. This word stands %2 time(s) from here on; Change All changes them all.</translation>
    </message>
    <message id="kvted-spell-add-failed">
        <source>The word could not be added to your dictionary %1 (%2). It is ignored for now.</source>
        <translation>The word could not be added to your dictionary %1 (%2). It is ignored for now.</translation>
    </message>
</context>
</TS>