// The files come LZ4-packed in vesk.data (half the bytes a plain server
// sends). Emscripten leaves such files packed in the file system, read-only and
// unpacked again at each read; they are unpacked here once, as they arrive,
// into plain files, so the page can replace vesk.dat and the program reads
// them at memory speed. (Plain ES5: emscripten's minifier takes no more.)
(function () {
  var loadPacked = Module['LZ4'].loadPackage;
  Module['LZ4'].loadPackage = function (pack, preloadPlugin) {
    loadPacked.call(this, pack, preloadPlugin);
    pack['metadata']['files'].forEach(function (file) {
      var bytes = FS.readFile(file.filename);
      FS.unlink(file.filename);
      FS.writeFile(file.filename, bytes);
    });
  };
})();
