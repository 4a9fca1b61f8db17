// Serves a static folder on 127.0.0.1 until stopped: node web/serve.mjs FOLDER [PORT].
// Also used by the browser tests, which start it on a free port (0) and read the port it got.
// Every request gets an answer and none stops the server: 400 for a path that is not a clean
// path inside the folder, 404 for a missing file, 405 for a method other than GET and HEAD. A
// folder asked for without its slash is redirected to the folder, as static servers do, what
// compresses is sent gzip-compressed to a browser that takes it, and a browser that asks whether
// its copy is still the file's (If-None-Match) is told so without the file.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.ico': 'image/vnd.microsoft.icon',
  '.pack': 'application/octet-stream',
};
// Already compressed: the pictures' pack is a gzip stream, PNG is deflated.
const compressed = new Set(['.pack', '.png']);

// The file that a request's path names inside `root`, or null when the path is malformed: a bad
// escape, a NUL or a backslash, or a way out of the folder.
export function fileForPath(root, requestUrl) {
  if (typeof requestUrl !== 'string' || !requestUrl.startsWith('/')) {
    return null;
  }
  let urlPath;
  try {
    urlPath = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (/[\0\\]/.test(urlPath) || urlPath.split('/').includes('..')) {
    return null;
  }
  const file = path.join(root, urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath);
  return file.startsWith(root + path.sep) ? file : null;
}

// Whether the request's Accept-Encoding takes gzip (a quality of 0 refuses it).
export function takesGzip(acceptEncoding) {
  return String(acceptEncoding || '').split(',').some((part) => {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';');
    const quality = parameters.map((parameter) => /^\s*q=([\d.]+)\s*$/.exec(parameter)).find(Boolean);
    return (coding === 'gzip' || coding === '*') && (!quality || Number(quality[1]) > 0);
  });
}

// The compressed bytes of a file's contents, made once for each state of the file.
const gzipped = new Map();
function gzipOf(file, stats, data) {
  const key = `${file} ${stats.mtimeMs} ${stats.size}`;
  if (!gzipped.has(key)) {
    gzipped.set(key, zlib.gzipSync(data, { level: 9 }));
  }
  return gzipped.get(key);
}

function answer(response, status, headers = {}) {
  response.writeHead(status, { 'Content-Length': 0, ...headers });
  response.end();
}

export function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(response, 405, { Allow: 'GET, HEAD' });
      return;
    }
    const file = fileForPath(root, request.url);
    if (file === null) {
      answer(response, 400);
      return;
    }
    fs.stat(file, (statError, stats) => {
      if (!statError && stats.isDirectory()) {
        const asked = new URL(request.url, 'http://localhost');
        answer(response, 301, { Location: `${asked.pathname}/${asked.search}` });
        return;
      }
      fs.readFile(file, (error, data) => {
        if (error || statError) {
          answer(response, 404);
          return;
        }
        const extension = path.extname(file);
        // A browser that has the file already asks whether it is still this one.
        const tag = `"${stats.size.toString(16)}-${Math.round(stats.mtimeMs).toString(16)}"`;
        const headers = {
          'Content-Type': types[extension] || 'application/octet-stream',
          'Cache-Control': 'no-cache',
          ETag: tag,
        };
        if (request.headers['if-none-match'] === tag) {
          response.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
          response.end();
          return;
        }
        let body = data;
        if (!compressed.has(extension)) {
          headers.Vary = 'Accept-Encoding';
          if (takesGzip(request.headers['accept-encoding'])) {
            body = gzipOf(file, stats, data);
            headers['Content-Encoding'] = 'gzip';
          }
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
      });
    });
  });
  // A request line that node's parser refuses still gets its answer, and the server goes on.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || '.';
  const port = Number(process.argv[3] ?? 8080);
  const server = await serve(folder, port);
  console.log(`Krallo is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
  process.on('SIGINT', () => server.close(() => process.exit(0)));
  process.on('SIGTERM', () => server.close(() => process.exit(0)));
}
