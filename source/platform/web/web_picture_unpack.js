// Runs before the program: the pictures, downloaded as one gzip pack (krallo-pictures.pack, made
// by web/pack_pictures.py) and unpacked with the browser's own DecompressionStream into the
// working folder, byte for byte the files that the program reads at start-up. The download
// starts as soon as this script runs, beside the program's own.
(function () {
  const workingFolder = '/krallo';
  // The pack's body, its bytes told to the page as they arrive, in pieces of 64 kB with a task
  // between them, so that unpacking never holds the page up for long.
  const piece = 65536;
  function nextTask() {
    return new Promise(function (resolve) { setTimeout(resolve, 0); });
  }
  function counted(response) {
    const total = Number(response.headers.get('Content-Length')) || 0;
    let received = 0;
    const tell = function () {
      if (Module['onPicturesProgress']) {
        Module['onPicturesProgress'](received, total);
      }
    };
    tell();
    return response.body.pipeThrough(new TransformStream({
      transform: async function (chunk, controller) {
        for (let at = 0; at < chunk.byteLength; at += piece) {
          const part = chunk.subarray(at, Math.min(at + piece, chunk.byteLength));
          received += part.byteLength;
          tell();
          controller.enqueue(part);
          await nextTask();
        }
      },
    }));
  }

  const pack = (typeof fetch === 'function' && typeof DecompressionStream === 'function')
    ? fetch('krallo-pictures.pack').then(function (response) {
      if (!response.ok) {
        throw new Error('krallo-pictures.pack: ' + response.status);
      }
      return new Response(counted(response).pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    })
    : Promise.reject(new Error('this browser cannot unpack the pictures'));

  // Records: name length, name, size, bytes; the numbers 32-bit little-endian.
  function unpack(buffer) {
    const view = new DataView(buffer);
    const files = [];
    let at = 0;
    while (at < buffer.byteLength) {
      const nameLength = view.getUint32(at, true);
      const name = new TextDecoder().decode(new Uint8Array(buffer, at + 4, nameLength));
      const size = view.getUint32(at + 4 + nameLength, true);
      const start = at + 8 + nameLength;
      files.push({ name: name, bytes: new Uint8Array(buffer, start, size) });
      at = start + size;
    }
    return files;
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.createPath('/', workingFolder.slice(1), true, true);
    addRunDependency('krallo-pictures');
    pack.then(function (buffer) {
      unpack(buffer).forEach(function (file) {
        FS.writeFile(workingFolder + '/' + file.name, file.bytes);
      });
      removeRunDependency('krallo-pictures');
    }).catch(function (error) {
      // Without its pictures the game would draw nothing it needs: the program is not started,
      // and the page says why.
      console.warn(error.message);
      if (Module['onStartFailed']) {
        Module['onStartFailed']('pictures');
      }
    });
  });
})();
