<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name></name>
    <message id="kvt-100">
        <source>The workbench could not start its document services.</source>
        <translation>The workbench could not start its document services.</translation>
    </message>
    <message id="kvt-114">
        <source>Sections of this project were changed and are not saved yet.
Abort keeps the project open, Retry asks again whether to save, Ignore closes the project and discards the changes.</source>
        <translation>Sections of this project were changed and are not saved yet.
Abort keeps the project open, Retry asks again whether to save, Ignore closes the project and discards the changes.</translation>
    </message>
    <message id="kvt-144">
        <source>Too many files were selected at once. Select fewer files and try again.</source>
        <translation>Too many files were selected at once. Select fewer files and try again.</translation>
    </message>
    <message id="kvt-155">
        <source>Specification workbench</source>
        <translation>Specification workbench</translation>
    </message>
    <message id="kvt-200">
        <source>Save changes to %1?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message id="kvt-201">
        <source>Reset every setting of the workbench to its default value?
Folders, options and the window placement are reset; projects are not touched.</source>
        <translation>Reset every setting of the workbench to its default value?
Folders, options and the window placement are reset; projects are not touched.</translation>
    </message>
    <message id="kvt-202">
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message id="kvt-203">
        <source>Save Project As</source>
        <translation>Save Project As</translation>
    </message>
    <message id="kvt-204">
        <source>Import Older Project</source>
        <translation>Import Older Project</translation>
    </message>
    <message id="kvt-205">
        <source>Open Master or Section File</source>
        <translation>Open Master or Section File</translation>
    </message>
    <message id="kvt-206">
        <source>Project Files (*.spp)|*.spp|All Files (*.*)|*.*||</source>
        <translation>Project Files (*.spp)|*.spp|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-207">
        <source>Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||</source>
        <translation>Older Project Files (*.prj)|*.prj|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-208">
        <source>Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||</source>
        <translation>Master/Section Files (*.mas, *.doc, *.kvt, *.zir)|*.mas;*.doc;*.kvt;*.zir|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-210">
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message id="kvt-211">
        <source>The file or its drive is read-only: the project opens, but it cannot be saved in place.</source>
        <translation>The file or its drive is read-only: the project opens, but it cannot be saved in place.</translation>
    </message>
    <message id="kvt-212">
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message id="kvt-213">
        <source>The file is not a project file, or it is damaged.</source>
        <translation>The file is not a project file, or it is damaged.</translation>
    </message>
    <message id="kvt-214">
        <source>The file cannot be opened or created (check the folder and its permissions).</source>
        <translation>The file cannot be opened or created (check the folder and its permissions).</translation>
    </message>
    <message id="kvt-215">
        <source>The file could not be read completely.</source>
        <translation>The file could not be read completely.</translation>
    </message>
    <message id="kvt-216">
        <source>The file could not be written (the disk may be full or read-only).</source>
        <translation>The file could not be written (the disk may be full or read-only).</translation>
    </message>
    <message id="kvt-217">
        <source>The project store reported a failure.</source>
        <translation>The project store reported a failure.</translation>
    </message>
    <message id="kvt-218">
        <source>This is a folder, not a project file.</source>
        <translation>This is a folder, not a project file.</translation>
    </message>
    <message id="kvt-220">
        <source>This command is not available in this version yet.</source>
        <translation>This command is not available in this version yet.</translation>
    </message>
    <message id="kvt-221">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="kvt-222">
        <source>Unknown command-line option %1 was ignored.</source>
        <translation>Unknown command-line option %1 was ignored.</translation>
    </message>
    <message id="kvt-223">
        <source>The settings file %1 could not be read; the default settings are used.</source>
        <translation>The settings file %1 could not be read; the default settings are used.</translation>
    </message>
    <message id="kvt-224">
        <source>The settings could not be saved to %1: %2</source>
        <translation>The settings could not be saved to %1: %2</translation>
    </message>
    <message id="kvt-225">
        <source>No program could be started to open %1.</source>
        <translation>No program could be started to open %1.</translation>
    </message>
    <message id="kvt-226">
        <source>%1 no longer exists; it was taken off the recent-file list.</source>
        <translation>%1 no longer exists; it was taken off the recent-file list.</translation>
    </message>
    <message id="kvt-230">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="kvt-231">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="kvt-232">
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message id="kvt-233">
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message id="kvt-234">
        <source>&amp;Abort</source>
        <translation>&amp;Abort</translation>
    </message>
    <message id="kvt-235">
        <source>&amp;Retry</source>
        <translation>&amp;Retry</translation>
    </message>
    <message id="kvt-236">
        <source>&amp;Ignore</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message id="kvt-250">
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message id="kvt-252">
        <source>Read-only</source>
        <translation>Read-only</translation>
    </message>
    <message id="kvt-253">
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
    <message id="kvt-254">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="kvt-255">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="kvt-256">
        <source>%1 sections</source>
        <translation>%1 sections</translation>
    </message>
    <message id="kvt-260">
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message id="kvt-261">
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message id="kvt-263">
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message id="kvt-264">
        <source>Project file: %1</source>
        <translation>Project file: %1</translation>
    </message>
    <message id="kvt-265">
        <source>No printer</source>
        <translation>No printer</translation>
    </message>
    <message id="kvt-266">
        <source>Opened %1 from another start of the workbench.</source>
        <translation>Opened %1 from another start of the workbench.</translation>
    </message>
    <message id="kvt-267">
        <source>%1 is not a file and was not opened.</source>
        <translation>%1 is not a file and was not opened.</translation>
    </message>
    <message id="kvt-268">
        <source>Opened %1</source>
        <translation>Opened %1</translation>
    </message>
    <message id="kvt-269">
        <source>Saved %1</source>
        <translation>Saved %1</translation>
    </message>
    <message id="kvt-300">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="kvt-301">
        <source>&amp;Project</source>
        <translation>&amp;Project</translation>
    </message>
    <message id="kvt-302">
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message id="kvt-303">
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message id="kvt-304">
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="kvt-305">
        <source>Main Toolbar</source>
        <translation>Main Toolbar</translation>
    </message>
    <message id="kvt-310">
        <source>Version %1

A workbench for construction specifiers: projects of specification sections with the history of every section, headers kept in line, exports for the word processor and comparisons with the master.</source>
        <translation>Version %1

A workbench for construction specifiers: projects of specification sections with the history of every section, headers kept in line, exports for the word processor and comparisons with the master.</translation>
    </message>
    <message id="kvt-32771">
        <source>&amp;New Project</source>
        <translation>&amp;New Project</translation>
    </message>
    <message id="kvt-32772">
        <source>&amp;Open Project...</source>
        <translation>&amp;Open Project...</translation>
    </message>
    <message id="kvt-32775">
        <source>Add &amp;External Entry...</source>
        <translation>Add &amp;External Entry...</translation>
    </message>
    <message id="kvt-32779">
        <source>Project &amp;Properties...</source>
        <translation>Project &amp;Properties...</translation>
    </message>
    <message id="kvt-32791">
        <source>Open Section &amp;File...</source>
        <translation>Open Section &amp;File...</translation>
    </message>
    <message id="kvt-32792">
        <source>New S&amp;ection</source>
        <translation>New S&amp;ection</translation>
    </message>
    <message id="kvt-32794">
        <source>&amp;Import Older Project...</source>
        <translation>&amp;Import Older Project...</translation>
    </message>
    <message id="kvt-32810">
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferences...</translation>
    </message>
    <message id="kvt-32813">
        <source>C&amp;lear Recent Files</source>
        <translation>C&amp;lear Recent Files</translation>
    </message>
    <message id="kvt-32818">
        <source>Add &amp;Word-Processor Documents...</source>
        <translation>Add &amp;Word-Processor Documents...</translation>
    </message>
    <message id="kvt-32819">
        <source>Add &amp;Master Files...</source>
        <translation>Add &amp;Master Files...</translation>
    </message>
    <message id="kvt-32826">
        <source>&amp;Division Titles</source>
        <translation>&amp;Division Titles</translation>
    </message>
    <message id="kvt-32827">
        <source>&amp;Reset Settings...</source>
        <translation>&amp;Reset Settings...</translation>
    </message>
    <message id="kvt-32828">
        <source>New &amp;Header</source>
        <translation>New &amp;Header</translation>
    </message>
    <message id="kvt-32829">
        <source>&amp;Open Header</source>
        <translation>&amp;Open Header</translation>
    </message>
    <message id="kvt-32843">
        <source>Older &amp;English Help</source>
        <translation>Older &amp;English Help</translation>
    </message>
    <message id="kvt-32844">
        <source>Older &amp;French Help</source>
        <translation>Older &amp;French Help</translation>
    </message>
    <message id="kvt-32849">
        <source>Open &amp;Demonstration Project</source>
        <translation>Open &amp;Demonstration Project</translation>
    </message>
    <message id="kvt-57344">
        <source>KVT-Edit Professional</source>
        <translation>KVT-Edit Professional</translation>
    </message>
    <message id="kvt-57348">
        <source>Add Master Files to the Project</source>
        <translation>Add Master Files to the Project</translation>
    </message>
    <message id="kvt-57349">
        <source>Add Word-Processor Documents to the Project</source>
        <translation>Add Word-Processor Documents to the Project</translation>
    </message>
    <message id="kvt-57602">
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message id="kvt-57603">
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message id="kvt-57604">
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message id="kvt-57606">
        <source>P&amp;rint Setup...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message id="kvt-57650">
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message id="kvt-57651">
        <source>&amp;Tile</source>
        <translation>&amp;Tile</translation>
    </message>
    <message id="kvt-57664">
        <source>&amp;About KVT-Edit Professional</source>
        <translation>&amp;About KVT-Edit Professional</translation>
    </message>
    <message id="kvt-57665">
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message id="kvt-57667">
        <source>&amp;User Guide</source>
        <translation>&amp;User Guide</translation>
    </message>
    <message id="kvt-57670">
        <source>&amp;Getting Started</source>
        <translation>&amp;Getting Started</translation>
    </message>
    <message id="kvt-153">
        <source>%1 selected</source>
        <translation>%1 selected</translation>
    </message>
    <message id="kvt-270">
        <source>Section %1 cannot be opened for editing yet: opening sections in the section editor is not available in this version.</source>
        <translation>Section %1 cannot be opened for editing yet: opening sections in the section editor is not available in this version.</translation>
    </message>
    <message id="kvt-271">
        <source>Open in &amp;Browser</source>
        <translation>Open in &amp;Browser</translation>
    </message>
    <message id="kvt-272">
        <source>The comparison of section %1 could not be shown (error=%2).</source>
        <translation>The comparison of section %1 could not be shown (error=%2).</translation>
    </message>
    <message id="kvt-273">
        <source>Comparison with the master</source>
        <translation>Comparison with the master</translation>
    </message>
    <message id="kvt-32788">
        <source>&amp;Open Section</source>
        <translation>&amp;Open Section</translation>
    </message>
    <message id="kvt-32789">
        <source>Open in &amp;English</source>
        <translation>Open in &amp;English</translation>
    </message>
    <message id="kvt-32790">
        <source>Open in Fre&amp;nch</source>
        <translation>Open in Fre&amp;nch</translation>
    </message>
    <message id="kvt-32793">
        <source>&amp;Restore Section</source>
        <translation>&amp;Restore Section</translation>
    </message>
    <message id="kvt-32812">
        <source>Open or &amp;Close Section</source>
        <translation>Open or &amp;Close Section</translation>
    </message>
    <message id="kvt-32821">
        <source>Open in the &amp;Other Language</source>
        <translation>Open in the &amp;Other Language</translation>
    </message>
    <message id="kvt-32801">
        <source>&amp;Print Section</source>
        <translation>&amp;Print Section</translation>
    </message>
    <message id="kvt-32835">
        <source>Print &amp;First Page</source>
        <translation>Print &amp;First Page</translation>
    </message>
    <message id="kvt-32836">
        <source>Print &amp;with Options...</source>
        <translation>Print &amp;with Options...</translation>
    </message>
    <message id="kvt-32823">
        <source>&amp;Remove Section</source>
        <translation>&amp;Remove Section</translation>
    </message>
    <message id="kvt-140">
        <source>The section is already open in the section editor.</source>
        <translation>The section is already open in the section editor.</translation>
    </message>
    <message id="kvt-141">
        <source>The section editor did not answer. The section stays open: close it from the list to keep or discard it.</source>
        <translation>The section editor did not answer. The section stays open: close it from the list to keep or discard it.</translation>
    </message>
    <message id="kvt-142">
        <source>The open section had no editor window: it was taken as edited and closed.</source>
        <translation>The open section had no editor window: it was taken as edited and closed.</translation>
    </message>
    <message id="kvt-143">
        <source>The section is removed: restore it before opening it.</source>
        <translation>The section is removed: restore it before opening it.</translation>
    </message>
    <message id="kvt-146">
        <source>Remove this structured master from the project?</source>
        <translation>Remove this structured master from the project?</translation>
    </message>
    <message id="kvt-173">
        <source>The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 (for example 01355).</source>
        <translation>The section number is not valid: give at most 5 characters starting with a number from 1 to 17999 (for example 01355).</translation>
    </message>
    <message id="kvt-174">
        <source>This external entry has no linked file to open.</source>
        <translation>This external entry has no linked file to open.</translation>
    </message>
    <message id="kvt-177">
        <source>This structured master already has its filtered version: open that version.</source>
        <translation>This structured master already has its filtered version: open that version.</translation>
    </message>
    <message id="kvt-275">
        <source>Filter the Structured Master</source>
        <translation>Filter the Structured Master</translation>
    </message>
    <message id="kvt-276">
        <source>Keep all text</source>
        <translation>Keep all text</translation>
    </message>
    <message id="kvt-277">
        <source>Private version (leave out what is marked public only)</source>
        <translation>Private version (leave out what is marked public only)</translation>
    </message>
    <message id="kvt-278">
        <source>Public version (leave out what is marked private only)</source>
        <translation>Public version (leave out what is marked private only)</translation>
    </message>
    <message id="kvt-279">
        <source>Section %1 could not be opened: the section editor could not be started (%2).</source>
        <translation>Section %1 could not be opened: the section editor could not be started (%2).</translation>
    </message>
    <message id="kvt-306">
        <source>&amp;Section</source>
        <translation>&amp;Section</translation>
    </message>
    <message id="kvt-307">
        <source>E&amp;ditor Operations</source>
        <translation>E&amp;ditor Operations</translation>
    </message>
    <message id="kvt-32839">
        <source>Refres&amp;h List</source>
        <translation>Refres&amp;h List</translation>
    </message>
    <message id="kvt-32800">
        <source>Global &amp;Replace</source>
        <translation>Global &amp;Replace</translation>
    </message>
    <message id="kvt-32797">
        <source>Update &amp;Standards</source>
        <translation>Update &amp;Standards</translation>
    </message>
    <message id="kvt-32798">
        <source>Spell &amp;Check</source>
        <translation>Spell &amp;Check</translation>
    </message>
    <message id="kvt-32802">
        <source>Drop Specifier's No&amp;tes</source>
        <translation>Drop Specifier's No&amp;tes</translation>
    </message>
    <message id="kvt-32803">
        <source>Drop &amp;Options</source>
        <translation>Drop &amp;Options</translation>
    </message>
    <message id="kvt-32804">
        <source>Re&amp;format</source>
        <translation>Re&amp;format</translation>
    </message>
    <message id="kvt-32805">
        <source>Renu&amp;mber</source>
        <translation>Renu&amp;mber</translation>
    </message>
    <message id="kvt-32806">
        <source>Separate (&amp;Yes)</source>
        <translation>Separate (&amp;Yes)</translation>
    </message>
    <message id="kvt-32808">
        <source>Separate (&amp;No)</source>
        <translation>Separate (&amp;No)</translation>
    </message>
    <message id="kvt-32807">
        <source>&amp;Unseparate</source>
        <translation>&amp;Unseparate</translation>
    </message>
    <message id="kvt-32809">
        <source>Run &amp;without Command</source>
        <translation>Run &amp;without Command</translation>
    </message>
    <message id="kvt-32785">
        <source>Print the Pro&amp;ject...</source>
        <translation>Print the Pro&amp;ject...</translation>
    </message>
    <message id="kvt-280">
        <source>Printing the Project</source>
        <translation>Printing the Project</translation>
    </message>
    <message id="kvt-281">
        <source>Print Options</source>
        <translation>Print Options</translation>
    </message>
    <message id="kvt-282">
        <source>&amp;All pages</source>
        <translation>&amp;All pages</translation>
    </message>
    <message id="kvt-283">
        <source>Pages f&amp;rom</source>
        <translation>Pages f&amp;rom</translation>
    </message>
    <message id="kvt-284">
        <source>&amp;to</source>
        <translation>&amp;to</translation>
    </message>
    <message id="kvt-285">
        <source>Print the floating &amp;footer</source>
        <translation>Print the floating &amp;footer</translation>
    </message>
    <message id="kvt-286">
        <source>Print &amp;separator pages</source>
        <translation>Print &amp;separator pages</translation>
    </message>
    <message id="kvt-287">
        <source>&amp;Edited sections only</source>
        <translation>&amp;Edited sections only</translation>
    </message>
    <message id="kvt-288">
        <source>All sect&amp;ions</source>
        <translation>All sect&amp;ions</translation>
    </message>
    <message id="kvt-289">
        <source>Include e&amp;xternal documents</source>
        <translation>Include e&amp;xternal documents</translation>
    </message>
    <message id="kvt-290">
        <source>&amp;Wait after printing (seconds):</source>
        <translation>&amp;Wait after printing (seconds):</translation>
    </message>
    <message id="kvt-291">
        <source>%1 could not be opened for editing (error=%2).</source>
        <translation>%1 could not be opened for editing (error=%2).</translation>
    </message>
    <message id="kvt-292">
        <source>The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the project under a name of your choice to keep it.</source>
        <translation>The edited section could not be written back to %1 (error=%2). It is kept in the open project: save the project under a name of your choice to keep it.</translation>
    </message>
    <message id="kvt-308">
        <source>Ow&amp;n Format</source>
        <translation>Ow&amp;n Format</translation>
    </message>
    <message id="kvt-32853">
        <source>Document &amp;Width</source>
        <translation>Document &amp;Width</translation>
    </message>
    <message id="kvt-32854">
        <source>&amp;Font</source>
        <translation>&amp;Font</translation>
    </message>
    <message id="kvt-32855">
        <source>Font &amp;Size</source>
        <translation>Font &amp;Size</translation>
    </message>
    <message id="kvt-32856">
        <source>&amp;Layout Option</source>
        <translation>&amp;Layout Option</translation>
    </message>
    <message id="kvt-32857">
        <source>&amp;Tabs</source>
        <translation>&amp;Tabs</translation>
    </message>
    <message id="kvt-32852">
        <source>&amp;Reset to the Project's Format</source>
        <translation>&amp;Reset to the Project's Format</translation>
    </message>
    <message id="kvt-293">
        <source>The external document could not be written to %1 (%2).</source>
        <translation>The external document could not be written to %1 (%2).</translation>
    </message>
    <message id="kvt-294">
        <source>Sections cannot be edited in the word processor in this version. Set the project editor back to the section editor (DefaultProjectEditor 0 in the settings) to edit sections.</source>
        <translation>Sections cannot be edited in the word processor in this version. Set the project editor back to the section editor (DefaultProjectEditor 0 in the settings) to edit sections.</translation>
    </message>
    <message id="kvt-151">
        <source>The List of Contents is up to date: its text has not changed, so no new version was stored.</source>
        <translation>The List of Contents is up to date: its text has not changed, so no new version was stored.</translation>
    </message>
    <message id="kvt-169">
        <source>The top file is too long for the List of Contents: only its first %1 lines were taken.</source>
        <translation>The top file is too long for the List of Contents: only its first %1 lines were taken.</translation>
    </message>
    <message id="kvt-170">
        <source>The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads well.</source>
        <translation>The bottom file adds %1 lines to the List of Contents. Check that the List of Contents still reads well.</translation>
    </message>
    <message id="kvt-295">
        <source>No List of Contents was built: no editable section of the project has a header block to take the project name and date from.</source>
        <translation>No List of Contents was built: no editable section of the project has a header block to take the project name and date from.</translation>
    </message>
    <message id="kvt-296">
        <source>The division titles database could not be read (%1). The List of Contents is built without division titles.</source>
        <translation>The division titles database could not be read (%1). The List of Contents is built without division titles.</translation>
    </message>
    <message id="kvt-297">
        <source>This project has no List of Contents yet. Build it with List of Contents in the Project menu.</source>
        <translation>This project has no List of Contents yet. Build it with List of Contents in the Project menu.</translation>
    </message>
    <message id="kvt-298">
        <source>The List of Contents of this project could not be read (error=%1).</source>
        <translation>The List of Contents of this project could not be read (error=%1).</translation>
    </message>
    <message id="kvt-299">
        <source>The List of Contents is up to date with the project.</source>
        <translation>The List of Contents is up to date with the project.</translation>
    </message>
    <message id="kvt-311">
        <source>The List of Contents no longer matches the project. Build it again to bring it up to date.</source>
        <translation>The List of Contents no longer matches the project. Build it again to bring it up to date.</translation>
    </message>
    <message id="kvt-312">
        <source>%1 (%2) is listed, but the project no longer has it.</source>
        <translation>%1 (%2) is listed, but the project no longer has it.</translation>
    </message>
    <message id="kvt-313">
        <source>%1 (%2) is in the project, but not listed.</source>
        <translation>%1 (%2) is in the project, but not listed.</translation>
    </message>
    <message id="kvt-314">
        <source>%1 is listed with %2 pages; it has %3 now.</source>
        <translation>%1 is listed with %2 pages; it has %3 now.</translation>
    </message>
    <message id="kvt-315">
        <source>%1 is listed as &quot;%2&quot;; its title is &quot;%3&quot; now.</source>
        <translation>%1 is listed as &quot;%2&quot;; its title is &quot;%3&quot; now.</translation>
    </message>
    <message id="kvt-316">
        <source>The division titles database could not be read (%1).</source>
        <translation>The division titles database could not be read (%1).</translation>
    </message>
    <message id="kvt-165">
        <source>The section file %1 is found neither in its own folder nor beside the older project's list file, so it is not imported.
OK imports the other sections; Cancel stops the import.</source>
        <translation>The section file %1 is found neither in its own folder nor beside the older project's list file, so it is not imported.
OK imports the other sections; Cancel stops the import.</translation>
    </message>
    <message id="kvt-166">
        <source>The section file %1 could not be imported (error=%2): it is empty or cannot be read.</source>
        <translation>The section file %1 could not be imported (error=%2): it is empty or cannot be read.</translation>
    </message>
    <message id="kvt-320">
        <source>The older project's list file ends inside a record: it is damaged or is not a list file.</source>
        <translation>The older project's list file ends inside a record: it is damaged or is not a list file.</translation>
    </message>
    <message id="kvt-321">
        <source>The older project lists more sections than a project can hold (1024).</source>
        <translation>The older project lists more sections than a project can hold (1024).</translation>
    </message>
    <message id="kvt-322">
        <source>Record %1 of the older project's list file has a section number above 99999.</source>
        <translation>Record %1 of the older project's list file has a section number above 99999.</translation>
    </message>
    <message id="kvt-323">
        <source>Record %1 of the older project's list file has a title longer than 79 characters.</source>
        <translation>Record %1 of the older project's list file has a title longer than 79 characters.</translation>
    </message>
    <message id="kvt-324">
        <source>A record of the older project's resource file runs past the end of the file.</source>
        <translation>A record of the older project's resource file runs past the end of the file.</translation>
    </message>
    <message id="kvt-325">
        <source>The older project's resource file holds a record of an unknown kind.</source>
        <translation>The older project's resource file holds a record of an unknown kind.</translation>
    </message>
    <message id="kvt-326">
        <source>The header record of the older project's resource file is shorter than 32 bytes.</source>
        <translation>The header record of the older project's resource file is shorter than 32 bytes.</translation>
    </message>
    <message id="kvt-327">
        <source>The header record of the older project's resource file places a field outside 10 lines and 160 columns.</source>
        <translation>The header record of the older project's resource file places a field outside 10 lines and 160 columns.</translation>
    </message>
    <message id="kvt-500">
        <source>The file is empty, or larger than %1 MB, the most a file added to a project may be.</source>
        <translation>The file is empty, or larger than %1 MB, the most a file added to a project may be.</translation>
    </message>
    <message id="kvt-501">
        <source>The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to compact it, or start another project.</source>
        <translation>The project holds 1024 entries, the most a project can hold. Save it under a new name (Save As) to compact it, or start another project.</translation>
    </message>
    <message id="kvt-502">
        <source>These files were not added: no section header could be read from them, so they are neither master nor section files:%1</source>
        <translation>These files were not added: no section header could be read from them, so they are neither master nor section files:%1</translation>
    </message>
    <message id="kvt-503">
        <source>%1 is a master document, but no section could be read from it (%2). Nothing was added.</source>
        <translation>%1 is a master document, but no section could be read from it (%2). Nothing was added.</translation>
    </message>
    <message id="kvt-504">
        <source>Sections of %1 to add</source>
        <translation>Sections of %1 to add</translation>
    </message>
    <message id="kvt-505">
        <source>Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||</source>
        <translation>Word-Processor Documents (*.rtf, *.doc, *.docx, *.odt)|*.rtf;*.doc;*.docx;*.odt|RTF Files (*.rtf)|*.rtf|MS-Word Documents (*.doc, *.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-506">
        <source>Adding Word-Processor Documents</source>
        <translation>Adding Word-Processor Documents</translation>
    </message>
    <message id="kvt-507">
        <source>The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added.</source>
        <translation>The file is larger than %1 KB, far more than a list of section numbers and titles. Nothing was added.</translation>
    </message>
    <message id="kvt-510">
        <source>Add External Entry</source>
        <translation>Add External Entry</translation>
    </message>
    <message id="kvt-511">
        <source>Edit External Entry</source>
        <translation>Edit External Entry</translation>
    </message>
    <message id="kvt-512">
        <source>Kind of entry</source>
        <translation>Kind of entry</translation>
    </message>
    <message id="kvt-513">
        <source>Section &amp;information only</source>
        <translation>Section &amp;information only</translation>
    </message>
    <message id="kvt-514">
        <source>Section information and a lin&amp;ked file</source>
        <translation>Section information and a lin&amp;ked file</translation>
    </message>
    <message id="kvt-515">
        <source>&amp;Read the entries from a list file</source>
        <translation>&amp;Read the entries from a list file</translation>
    </message>
    <message id="kvt-516">
        <source>Section &amp;number:</source>
        <translation>Section &amp;number:</translation>
    </message>
    <message id="kvt-517">
        <source>&amp;Title:</source>
        <translation>&amp;Title:</translation>
    </message>
    <message id="kvt-518">
        <source>&amp;Date:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message id="kvt-519">
        <source>&amp;Pages:</source>
        <translation>&amp;Pages:</translation>
    </message>
    <message id="kvt-520">
        <source>&amp;Language:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message id="kvt-521">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="kvt-522">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="kvt-523">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="kvt-524">
        <source>Listed in the List of &amp;Contents</source>
        <translation>Listed in the List of &amp;Contents</translation>
    </message>
    <message id="kvt-525">
        <source>Linked &amp;file:</source>
        <translation>Linked &amp;file:</translation>
    </message>
    <message id="kvt-526">
        <source>Use of the linked file</source>
        <translation>Use of the linked file</translation>
    </message>
    <message id="kvt-527">
        <source>&amp;Export with the project</source>
        <translation>&amp;Export with the project</translation>
    </message>
    <message id="kvt-528">
        <source>Export &amp;and print with the project</source>
        <translation>Export &amp;and print with the project</translation>
    </message>
    <message id="kvt-529">
        <source>Print &amp;with the project</source>
        <translation>Print &amp;with the project</translation>
    </message>
    <message id="kvt-530">
        <source>Li&amp;st file:</source>
        <translation>Li&amp;st file:</translation>
    </message>
    <message id="kvt-531">
        <source>&amp;Browse...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message id="kvt-532">
        <source>Choose the Linked Document</source>
        <translation>Choose the Linked Document</translation>
    </message>
    <message id="kvt-533">
        <source>Choose the List of Section Numbers and Titles</source>
        <translation>Choose the List of Section Numbers and Titles</translation>
    </message>
    <message id="kvt-534">
        <source>Text Files (*.txt)|*.txt|All Files (*.*)|*.*||</source>
        <translation>Text Files (*.txt)|*.txt|All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-535">
        <source>All Files (*.*)|*.*||</source>
        <translation>All Files (*.*)|*.*||</translation>
    </message>
    <message id="kvt-536">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="kvt-537">
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="kvt-538">
        <source>Select N&amp;one</source>
        <translation>Select N&amp;one</translation>
    </message>
    <message id="kvt-540">
        <source>At most 5 characters, starting with a number from 1 to 17999, such as 01355</source>
        <translation>At most 5 characters, starting with a number from 1 to 17999, such as 01355</translation>
    </message>
    <message id="kvt-541">
        <source>Each line of the list file gives a section number, a title and a page count, separated by tabs, commas or blanks</source>
        <translation>Each line of the list file gives a section number, a title and a page count, separated by tabs, commas or blanks</translation>
    </message>
    <message id="kvt-542">
        <source>The document kept outside the project that this entry stands for</source>
        <translation>The document kept outside the project that this entry stands for</translation>
    </message>
    <message id="kvt-543">
        <source>A text file with one entry a line: number, title and page count</source>
        <translation>A text file with one entry a line: number, title and page count</translation>
    </message>
    <message id="kvt-544">
        <source>The entry is listed when the List of Contents is built</source>
        <translation>The entry is listed when the List of Contents is built</translation>
    </message>
    <message id="kvt-545">
        <source>The document's number of pages, 0 to 255</source>
        <translation>The document's number of pages, 0 to 255</translation>
    </message>
    <message id="kvt-32780">
        <source>List of &amp;Contents</source>
        <translation>List of &amp;Contents</translation>
    </message>
    <message id="kvt-32870">
        <source>Chec&amp;k List of Contents</source>
        <translation>Chec&amp;k List of Contents</translation>
    </message>
    <message id="kvt-257">
        <source>1 section</source>
        <translation>1 section</translation>
    </message>
</context>
</TS>
