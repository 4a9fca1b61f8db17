// Serves a static folder on 127.0.0.1 until stopped: node web/serve.mjs FOLDER [PORT].
// Also used by the browser tests, which start it on a free port (0) and read the port it got.
// Every request gets an answer and none stops the server: 400 for a path that is not a clean
// path inside the folder, 404 for a missing file, 405 for a method other than GET and HEAD.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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
    fs.readFile(file, (error, data) => {
      if (error) {
        answer(response, 404);
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : data);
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
