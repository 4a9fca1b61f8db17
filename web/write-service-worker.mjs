// Writes the site's service worker: node web/write-service-worker.mjs SITE_FOLDER. Every file in
// the folder (but the worker itself) is kept by it, each with its SHA-256; the build is named
// after a hash of them all, so any change of the build names a new cache (the worker adds its scope).
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const workerName = 'service-worker.js';

function filesUnder(folder, prefix = '') {
  const found = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory()) {
      found.push(...filesUnder(path.join(folder, entry.name), relative + '/'));
    } else if (entry.isFile() && relative !== workerName) {
      found.push(relative);
    }
  }
  return found;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

export function writeServiceWorker(site) {
  const files = filesUnder(site).sort().map((file) => ({
    path: file,
    sha256: sha256(fs.readFileSync(path.join(site, file))),
  }));
  const whole = sha256(files.map((file) => `${file.path} ${file.sha256}\n`).join(''));
  const build = { cache: `krallo-${whole.slice(0, 16)}`, files };
  const template = fs.readFileSync(new URL(workerName, import.meta.url), 'utf8');
  fs.writeFileSync(path.join(site, workerName),
    `const build = ${JSON.stringify(build, null, 1)};\n\n${template}`);
  return build;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const build = writeServiceWorker(process.argv[2]);
  console.log(`${build.cache}: ${build.files.map((file) => file.path).join(', ')}`);
}
