// Runs before the game: the data folder is IndexedDB's (IDBFS), read in before the game
// starts and written out after each change.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game's data folder under Emscripten's HOME (ENV is not filled in yet here).
  var folder = '/home/web_user/.local/share/riichi';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('riichi-data');
  FS.syncfs(true, function (err) {
    if (err) console.log('riichi: the saved data could not be read: ' + err);
    removeRunDependency('riichi-data');
  });

  // The game writes a file whole and renames it into place, so a rename or a removal
  // under the folder is a change to save. One save at a time; a change during a save
  // asks for another.
  var saving = false, again = false;
  function save() {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      if (err) console.log('riichi: the data could not be saved: ' + err);
      saving = false;
      if (again) { again = false; save(); }
    });
  }
  function under(path) { return typeof path === 'string' && path.indexOf(folder) === 0; }
  ['rename', 'unlink', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var result = original.apply(FS, arguments);
      if (under(path) || under(arguments[1])) setTimeout(save, 0);
      return result;
    };
  });
  Module['riichiSave'] = save;
});
